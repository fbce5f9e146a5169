#pragma once

namespace tov {

// A decoded sound asset, held by a backend. Shared by every play of the asset.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    virtual double lengthMs() const = 0;
};

}  // namespace tov
