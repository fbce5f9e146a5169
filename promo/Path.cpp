/*
 * Builds the promotion service's addresses on one base, shared by the whole process: the override
 * when one is set, else the build setting.
 */
#include "promo/Path.h"

#include "tov/BuildConfig.h"

namespace tov {

namespace {
std::string& override() {
    static std::string value;
    return value;
}
}  // namespace

std::string Path::base() {
    return override().empty() ? std::string(build::kPromoBaseUrl) : override();
}

void Path::setBase(const std::string& base) {
    override() = base;
    // An empty base gets no slash, since "/" would count as an override.
    if (!base.empty() && base.back() != '/') override().push_back('/');
}

std::string Path::url() {
    return base() + "index.php?r=";
}

std::string Path::icon(const std::string& id) {
    return base() + "images/uploads/" + id;
}

}  // namespace tov
