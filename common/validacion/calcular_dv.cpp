#include "common/validacion/calcular_dv.h"

void CALCULAR_DV(const teskal::records::Digits<15>& nit, teskal::records::Digits<1>& dv) {
  // Weights from the rightmost digit leftwards, in the published order.
  static constexpr int kWeights[15] = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
  int sum = 0;
  for (int k = 0; k < 15; ++k) {
    char32_t ch = nit.c[14 - k];
    if (ch >= U'0' && ch <= U'9') sum += kWeights[k] * static_cast<int>(ch - U'0');
  }
  int r = sum % 11;
  dv = r <= 1 ? r : 11 - r;
}
