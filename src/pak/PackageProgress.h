// How ExtractPackage shows its progress: the three things it does to the
// setup window's progress bar. The setup window implements IPackageProgress
// (src/setup); the tools pass TSilentProgress, the tests their own.
#pragma once

namespace pak {

class IPackageProgress {
 public:
  virtual ~IPackageProgress() = default;
  virtual void SetMaximum(int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  // Repaints the whole window at once; no other messages are handled.
  virtual void Repaint() = 0;
};

// For an extraction without a window.
class TSilentProgress final : public IPackageProgress {
 public:
  void SetMaximum(int) override {}
  void SetPosition(int) override {}
  void Repaint() override {}
};

}  // namespace pak
