/*
 * Turns a grid of cell values into a workbook file on disk. The grid is walked once, building the
 * sheet's XML and the shared string table side by side, since a text cell holds only its index in
 * that table. Both strings are then wrapped with fixed workbook, relationship and style parts and
 * stored through libzip. Failures of libzip are thrown as std::runtime_error.
 */
#pragma once
// A small .xlsx written by a test: the first sheet's cells as texts (shared
// strings), numbers or dates (a serial with a date style), a zip of the few
// XML parts a reader needs. Header-only; link libzip.
#include <zip.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace teskal::testing {

// A type of its own, so that the variant can tell a date from a plain number: serial 45292 is
// 2024-01-01.
struct Fecha {
  double serial;  // days since 1899-12-30
};
// An empty std::string is an empty cell.
using CeldaLibro = std::variant<std::string, double, Fecha>;
using FilasLibro = std::vector<std::vector<CeldaLibro>>;

// Escapes what element text needs; quotes pass unchanged, so the result does not suit an attribute
// value.
inline std::string escaparXml(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '>')
      r += "&gt;";
    else
      r += c;
  }
  return r;
}

// Base 26 without a zero digit, hence the c - 1 in both steps: 28 gives 'B', then c = 1 gives 'A'
// in front, "AB". Zero gives an empty string.
inline std::string columnaLibro(int c) {  // 1 -> "A", 27 -> "AA"
  std::string r;
  for (; c > 0; c = (c - 1) / 26) r.insert(r.begin(), char('A' + (c - 1) % 26));
  return r;
}

inline void escribirXlsx(const std::string& ruta, const FilasLibro& filas) {
  std::string sst, hoja = "<sheetData>";
  int compartidas = 0;
  for (std::size_t f = 0; f < filas.size(); ++f) {
    hoja += "<row r=\"" + std::to_string(f + 1) + "\">";
    for (std::size_t c = 0; c < filas[f].size(); ++c) {
      const std::string ref = columnaLibro(int(c) + 1) + std::to_string(f + 1);
      const CeldaLibro& v = filas[f][c];
      if (const auto* t = std::get_if<std::string>(&v)) {
        // No index is used up, and later cells keep their column because each carries its own
        // reference.
        if (t->empty()) continue;
        sst += "<si><t xml:space=\"preserve\">" + escaparXml(*t) + "</t></si>";
        // The index must advance once per entry added to sst; repeated texts get separate entries.
        hoja += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(compartidas++) + "</v></c>";
      } else {
        char b[40];
        const bool fecha = std::holds_alternative<Fecha>(v);
        // Ten significant digits are kept: 12345678.912 is written as 12345678.91.
        std::snprintf(b, sizeof b, "%.10g",
                      fecha ? std::get<Fecha>(v).serial : std::get<double>(v));
        // Style 1 is the second xf of styles.xml, the one with the date format.
        hoja += "<c r=\"" + ref + "\"" + (fecha ? " s=\"1\"" : "") + "><v>" + b + "</v></c>";
      }
    }
    hoja += "</row>";
  }
  hoja += "</sheetData>";
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The sheet is reached by rId1, which must match in the workbook and its relationships.
  const std::vector<std::pair<std::string, std::string>> partes = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
       "Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                              "\"><sheets><sheet name=\"Precios\" sheetId=\"1\" " +
                              "r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Type=\"" +
           rel +
           "/worksheet\" Target=\"worksheets/hoja1.xml\"/>"
           "</Relationships>"},
      {"xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + ns +
                            "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                            "</cellXfs></styleSheet>"},
      {"xl/sharedStrings.xml",
       "<?xml version=\"1.0\"?><sst xmlns=\"" + ns + "\">" + sst + "</sst>"},
      {"xl/worksheets/hoja1.xml",
       "<?xml version=\"1.0\"?><worksheet xmlns=\"" + ns + "\">" + hoja + "</worksheet>"},
  };
  int err = 0;
  zip_t* z = zip_open(ruta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) throw std::runtime_error("no se pudo crear " + ruta);
  for (const auto& [nombre, xml] : partes) {
    // The final 0 leaves the memory owned by partes.
    zip_source_t* s = zip_source_buffer(z, xml.data(), xml.size(), 0);
    if (!s || zip_file_add(z, nombre.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // libzip takes over the source only when the add succeeds.
      zip_source_free(s);
      zip_discard(z);
      throw std::runtime_error("no se pudo escribir " + nombre);
    }
  }
  // The buffers must outlive zip_close, which writes them.
  if (zip_close(z) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be released.
    zip_discard(z);
    throw std::runtime_error("no se pudo cerrar " + ruta);
  }
}

}  // namespace teskal::testing
