#pragma once
// The travel agency's customer and airline the invoice tests save against.

namespace teskal::sales::prueba_av {

inline constexpr long long kCliente = 800100200;
inline constexpr long long kAerolinea = 900444111;

}  // namespace teskal::sales::prueba_av
