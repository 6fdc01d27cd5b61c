#pragma once
// The templates shipped in REPORTES, compiled in (generated from
// platform/report/templates at build time).
#include <string_view>
#include <vector>

namespace teskal::report {

struct ShippedTemplate {
  std::string_view name;  // "COMFAC.KWX"
  std::string_view text;
};

const std::vector<ShippedTemplate>& shippedTemplates();

}  // namespace teskal::report
