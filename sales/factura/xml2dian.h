#pragma once
// XML2DIAN: writes the XML of one electronic document, as movinv_cab_fe
// stores it, into the shared "teskalxml" folder under the record's file
// name, and returns the file's path.
//
//   records::Text<256> ruta;
//   std::string falla = sales::XML2DIAN(conexion, feId, ruta);
//
// The file name is the last path piece of fe_xml_nom, cut at its first
// blank, so a stored name never reaches outside the folder. The XML is
// written whole, then a blank for each byte beyond its characters that the
// database counts in its length, and a line end. On a failure the answer is
// the message ("Se generó error en el Método ...") and `ruta` keeps what it
// held.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/fields.h"

namespace teskal::sales {

std::string XML2DIAN(std::string_view conexion, std::uint64_t id, records::Text<256>& ruta);

}  // namespace teskal::sales
