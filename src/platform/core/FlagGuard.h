#pragma once

namespace platform {

// Sets a flag for a scope and clears it when the scope ends, however it ends: a callback that
// throws out of a loop leaves the loop able to run again.
class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace platform
