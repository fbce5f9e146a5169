#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "tools/server/LocalServer.h"

namespace tov::test {

// The ways a service on the local server fails the client, for tables of cases.
enum class ServerFault { Refused, ServerError, Timeout, Endless, Garbage, FiveMegabytes, AfterTheFallback };

struct ServerFaultCase {
    const char* name;
    ServerFault fault;
};
inline void PrintTo(const ServerFaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The server's behaviour on the service's path for a fault; Refused needs a closed port instead
// and leaves the server as it is.
inline RouteBehaviour behaviourOf(ServerFault fault) {
    switch (fault) {
        case ServerFault::Refused:
            return {};
        case ServerFault::ServerError:
            return {.status = 500};
        case ServerFault::Timeout:
            return {.hang = true};
        case ServerFault::Endless:
            return {.endless = true};
        case ServerFault::Garbage:
            return {.garbage = true};
        case ServerFault::FiveMegabytes:
            return {.bulkBytes = 5u << 20};
        case ServerFault::AfterTheFallback:
            return {.held = true};
    }
    return {};
}

// Every fault but the late answer, which only a client with a fallback meets.
inline std::vector<ServerFaultCase> serverFaults() {
    return {{"Refused", ServerFault::Refused}, {"ServerError", ServerFault::ServerError},
            {"Timeout", ServerFault::Timeout}, {"EndlessAnswer", ServerFault::Endless},
            {"Garbage", ServerFault::Garbage}, {"FiveMegabytes", ServerFault::FiveMegabytes}};
}

}  // namespace tov::test
