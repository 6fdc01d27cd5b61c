#pragma once
// FRMBV, the point of sale's splash: an animation plays once; when it ends the
// product's picture and texts show, and a short pause later the form closes
// itself. It touches no record and no database.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMBV : public forms::Form {
 public:
  FRMBV();

  // How long the finished splash stays before it closes.
  static constexpr int kPausaMs = 1500;

 private:
  void terminoAnimacion();
};

}  // namespace teskal::pos
