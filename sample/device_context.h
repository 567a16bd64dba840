// Device contexts held for one scope: a window's own DC between GetDC and
// ReleaseDC, and the painting DC between BeginPaint and EndPaint.
#pragma once

#include "platform/win32api.h"

namespace sample {

class DC {
 public:
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;
  HDC Handle() const { return dc_; }

 protected:
  DC() = default;
  ~DC() = default;
  HDC dc_ = nullptr;
};

class ClientDC : public DC {
 public:
  explicit ClientDC(HWND hwnd) : hwnd_(hwnd) { dc_ = GetDC(hwnd); }
  ~ClientDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }

 private:
  HWND hwnd_;
};

class PaintDC : public DC {
 public:
  explicit PaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &paint_); }
  ~PaintDC() { EndPaint(hwnd_, &paint_); }
  const PAINTSTRUCT& Paint() const { return paint_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
};

}  // namespace sample
