// How ExtractPackage shows its progress: the three things it does to the
// setup window's progress bar. The setup window implements IPackageProgress
// (src/setup); the package tool and the tests pass their own.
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

}  // namespace pak
