#pragma once

namespace tessivo {

// The orientation detector's lock, as the input gate uses it. A desktop window
// does not rotate, so without a detector nothing is locked.
class OrientationLock {
public:
    virtual ~OrientationLock() = default;
    virtual void LockOrientation(bool isForced) = 0;
    virtual void UnlockOrientation(bool isForced) = 0;
};

} // namespace tessivo
