/*
 * Takes five hours off before gmtime_r, so TZ plays no part; 2026-12-31 packs into 20261231.
 */
#include "platform/os/legal_time.h"

namespace os {

std::tm horaLegal(std::time_t when) {
  const std::time_t colombia = when - 5 * 3600;
  std::tm tm{};
  gmtime_r(&colombia, &tm);
  return tm;
}

int hoyLegal() {
  const std::tm t = horaLegal();
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

}  // namespace os
