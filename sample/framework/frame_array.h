// The open frames of the application, in the order they were made. The
// frames own themselves (until their window's WM_NCDESTROY); the list does not.
#pragma once

#include <algorithm>
#include <deque>

namespace sample {

class Frame;

class FrameArray {
 public:
  void Add(Frame* frame) { frames_.push_back(frame); }
  void Remove(Frame* frame) {
    frames_.erase(std::remove(frames_.begin(), frames_.end(), frame), frames_.end());
  }
  bool Empty() const { return frames_.empty(); }
  std::size_t Size() const { return frames_.size(); }
  Frame* First() const { return frames_.front(); }
  Frame* At(std::size_t i) const { return frames_[i]; }
  // A copy to walk over while messages may open or close frames.
  std::deque<Frame*> Snapshot() const { return frames_; }

 private:
  std::deque<Frame*> frames_;
};

}  // namespace sample
