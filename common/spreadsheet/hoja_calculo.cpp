/*
 * Loads the first sheet of an .xls or .xlsx workbook into a map of cells keyed by row and column,
 * then answers queries from that map. Opening clears the previous state, picks a reader by the
 * file's first bytes and lets it store cells through poner; a failure empties the map and keeps
 * the message. The .xls reader relies on FreeXL, while the .xlsx one unzips the XML parts and
 * joins cells to shared texts and date styles. Typed text becomes a number through one strict
 * parser, used by both numero and cifra.
 */
#include "common/spreadsheet/hoja_calculo.h"

#include <freexl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace teskal::common {

namespace {

using Celda = HojaCalculo::Celda;

// ----- .xls

bool leerXls(const std::string& ruta, HojaCalculo& hoja, std::string& error) {
  const void* h = nullptr;
  if (freexl_open(ruta.c_str(), &h) != FREEXL_OK) {
    // A failed open may still have produced a handle; cierre does not exist yet, so it is closed
    // here.
    if (h) freexl_close(h);
    error = "El archivo no es un libro de Excel válido";
    return false;
  }
  std::unique_ptr<const void, int (*)(const void*)> cierre(h, freexl_close);
  unsigned filas = 0;
  unsigned short columnas = 0;
  if (freexl_select_active_worksheet(h, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(h, &filas, &columnas) != FREEXL_OK) {
    error = "El libro no tiene hojas legibles";
    return false;
  }
  for (unsigned f = 0; f < filas; ++f)
    for (unsigned short c = 0; c < columnas; ++c) {
      FreeXL_CellValue v;
      // A cell that cannot be read is skipped and stays empty; the rest of the sheet still loads.
      if (freexl_get_cell_value(h, f, c, &v) != FREEXL_OK) continue;
      Celda celda;
      switch (v.type) {
        case FREEXL_CELL_INT:
          celda.numero = v.value.int_value;
          celda.esNumero = true;
          celda.texto = numeroHoja(celda.numero);
          break;
        case FREEXL_CELL_DOUBLE:
          celda.numero = v.value.double_value;
          celda.esNumero = true;
          celda.texto = numeroHoja(celda.numero);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          // Dates and times arrive from FreeXL already as text, so esNumero stays false and
          // numero() gives 0 for them. The text is copied here, before cierre closes the workbook.
          celda.texto = v.value.text_value ? v.value.text_value : "";
          break;
        default:
          continue;
      }
      // FreeXL counts rows and columns from 0, the map from 1.
      hoja.poner(int(f) + 1, int(c) + 1, std::move(celda));
    }
  return true;
}

// ----- .xlsx

std::string entrada(zip_t* z, const std::string& nombre, bool& hay) {
  // Tells an absent or short-read part from one that is present but empty, since both give an
  // empty string.
  hay = false;
  zip_stat_t st;
  if (zip_stat(z, nombre.c_str(), 0, &st) != 0) return {};
  zip_file_t* f = zip_fopen(z, nombre.c_str(), 0);
  if (!f) return {};
  std::string r(st.size, '\0');
  const zip_int64_t n = zip_fread(f, r.data(), st.size);
  zip_fclose(f);
  if (n < 0 || zip_uint64_t(n) != st.size) return {};
  hay = true;
  return r;
}

using Doc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// Gives a null Doc when the text is empty or not well-formed, which callers test. The Doc owns the
// whole tree, so node pointers are valid only while it lives. XML_PARSE_HUGE lifts the parser's
// size limits for large sheets.
Doc parsear(const std::string& xml) {
  return Doc(xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE),
             xmlFreeDoc);
}

bool es(const xmlNode* n, const char* nombre) {
  return n->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(n->name), nombre) == 0;
}

std::string atributo(const xmlNode* n, const char* nombre) {
  for (xmlAttr* a = n->properties; a; a = a->next)
    if (std::strcmp(reinterpret_cast<const char*>(a->name), nombre) == 0 && a->children) {
      xmlChar* v = xmlNodeGetContent(a->children);
      std::string r = v ? reinterpret_cast<const char*>(v) : "";
      xmlFree(v);
      return r;
    }
  return {};
}

// The text of every <t> below the node (a rich text is several runs).
void textos(const xmlNode* n, std::string& r) {
  // Only <r> is entered, so a <t> inside another element, such as the phonetic <rPh>, is left out.
  for (const xmlNode* c = n->children; c; c = c->next) {
    if (es(c, "t")) {
      xmlChar* v = xmlNodeGetContent(c);
      if (v) r += reinterpret_cast<const char*>(v);
      xmlFree(v);
    } else if (es(c, "r")) {
      textos(c, r);
    }
  }
}

// Whether a number format code shows a date: d, m or y outside quotes and brackets.
bool formatoFecha(const std::string& codigo) {
  // Quoted and bracketed stretches are skipped, so the d in [Red]0.00 does not make it a date,
  // while dd/mm/yyyy returns true at its first character.
  bool comillas = false, corchete = false;
  for (char ch : codigo) {
    if (ch == '"')
      comillas = !comillas;
    else if (!comillas && ch == '[')
      corchete = true;
    else if (!comillas && ch == ']')
      corchete = false;
    else if (!comillas && !corchete && std::strchr("dDyY", ch))
      return true;
  }
  return false;
}

// The styles (by index) whose number format is a date.
std::set<int> estilosFecha(const std::string& xml) {
  std::set<int> fechas;
  if (xml.empty()) return fechas;
  Doc doc = parsear(xml);
  if (!doc) return fechas;
  std::set<int> formatos = {14, 15, 16, 17, 22};  // the built-in date formats
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  // numFmts precedes cellXfs in a styles part, so custom date formats are in the set before the
  // styles are tested against it.
  for (xmlNode* s = raiz->children; s; s = s->next) {
    if (es(s, "numFmts")) {
      for (xmlNode* f = s->children; f; f = f->next)
        if (es(f, "numFmt") && formatoFecha(atributo(f, "formatCode")))
          formatos.insert(std::atoi(atributo(f, "numFmtId").c_str()));
    } else if (es(s, "cellXfs")) {
      // A cell's s attribute is a position among the xf elements, so only those advance i.
      int i = 0;
      for (xmlNode* x = s->children; x; x = x->next)
        if (es(x, "xf")) {
          if (formatos.count(std::atoi(atributo(x, "numFmtId").c_str()))) fechas.insert(i);
          ++i;
        }
    }
  }
  return fechas;
}

// "BC12" -> row 12, column 55.
bool referencia(const std::string& r, int& fila, int& columna) {
  std::size_t i = 0;
  // Letters are base 26 digits with A as 1: in BC12, B gives 2 and C then gives 2 * 26 + 3 = 55. A
  // reference with no letters, no digits or row 0 is refused.
  columna = 0;
  for (; i < r.size() && std::isalpha(static_cast<unsigned char>(r[i])); ++i)
    columna = columna * 26 + (std::toupper(static_cast<unsigned char>(r[i])) - 'A' + 1);
  if (columna == 0 || i == r.size()) return false;
  fila = std::atoi(r.c_str() + i);
  return fila > 0;
}

// The first sheet's part: the target of the workbook's first <sheet>.
std::string primeraHoja(zip_t* z) {
  // Not checked below: a missing part comes back empty and parses to a null Doc, which leads to
  // the sheet1.xml name at the end.
  bool hay = false;
  const std::string libro = entrada(z, "xl/workbook.xml", hay);
  const std::string rels = entrada(z, "xl/_rels/workbook.xml.rels", hay);
  std::string id;
  if (Doc d = parsear(libro)) {
    for (xmlNode* s = xmlDocGetRootElement(d.get())->children; s && id.empty(); s = s->next)
      if (es(s, "sheets"))
        for (xmlNode* h = s->children; h; h = h->next)
          if (es(h, "sheet")) {
            // Attribute names are compared without their prefix, so this finds r:id, the key into
            // the relationships, and not sheetId.
            id = atributo(h, "id");
            break;
          }
  }
  if (!id.empty())
    if (Doc d = parsear(rels))
      for (xmlNode* r = xmlDocGetRootElement(d.get())->children; r; r = r->next)
        if (es(r, "Relationship") && atributo(r, "Id") == id) {
          std::string t = atributo(r, "Target");
          // A Target starting with / counts from the package root, but zip entry names carry no
          // leading slash.
          if (!t.empty() && t[0] == '/') return t.substr(1);
          return "xl/" + t;
        }
  return "xl/worksheets/sheet1.xml";
}

bool leerXlsx(const std::string& ruta, HojaCalculo& hoja, std::string& error) {
  int e = 0;
  zip_t* z = zip_open(ruta.c_str(), ZIP_RDONLY, &e);
  if (!z) {
    error = "El archivo no es un libro de Excel válido";
    return false;
  }
  // zip_discard closes the archive without writing anything back.
  std::unique_ptr<zip_t, void (*)(zip_t*)> cierre(z, zip_discard);
  bool hay = false;
  std::vector<std::string> compartidos;
  if (Doc d = parsear(entrada(z, "xl/sharedStrings.xml", hay)))
    for (xmlNode* si = xmlDocGetRootElement(d.get())->children; si; si = si->next)
      if (es(si, "si")) {
        std::string t;
        textos(si, t);
        // Pushed even when empty: cells refer to shared texts by position, so a gap would shift
        // the later ones.
        compartidos.push_back(std::move(t));
      }
  const std::set<int> fechas = estilosFecha(entrada(z, "xl/styles.xml", hay));
  const std::string xml = entrada(z, primeraHoja(z), hay);
  // hay now tells of the sheet's own part, whose absence fails the load; without shared texts or
  // styles the reading goes on.
  Doc d = hay ? parsear(xml) : Doc(nullptr, xmlFreeDoc);
  if (!d) {
    error = "El libro no tiene hojas legibles";
    return false;
  }
  for (xmlNode* s = xmlDocGetRootElement(d.get())->children; s; s = s->next) {
    if (!es(s, "sheetData")) continue;
    for (xmlNode* fila = s->children; fila; fila = fila->next) {
      if (!es(fila, "row")) continue;
      for (xmlNode* c = fila->children; c; c = c->next) {
        int f = 0, col = 0;
        if (!es(c, "c") || !referencia(atributo(c, "r"), f, col)) continue;
        const std::string tipo = atributo(c, "t");
        std::string v;
        bool conValor = false;
        for (xmlNode* h = c->children; h; h = h->next)
          if (es(h, "v")) {
            xmlChar* t = xmlNodeGetContent(h);
            v = t ? reinterpret_cast<const char*>(t) : "";
            xmlFree(t);
            conValor = true;
          } else if (es(h, "is")) {
            textos(h, v);
            conValor = true;
          }
        if (!conValor) continue;
        Celda celda;
        if (tipo == "s") {
          const std::size_t i = std::strtoul(v.c_str(), nullptr, 10);
          celda.texto = i < compartidos.size() ? compartidos[i] : "";
        } else if (tipo == "str" || tipo == "inlineStr" || tipo == "e") {
          celda.texto = v;
        } else {  // a number, a boolean or a date
          celda.numero = std::strtod(v.c_str(), nullptr);
          // A cell without an s attribute reads as style 0. A date keeps its serial in the numero
          // field but not esNumero, so numero() goes by the text and gives 0.
          if (fechas.count(std::atoi(atributo(c, "s").c_str()))) {
            celda.texto = fechaHoja(celda.numero);
          } else {
            celda.esNumero = true;
            celda.texto = numeroHoja(celda.numero);
          }
        }
        // Empty texts are not stored, so they do not raise ultimaFila_.
        if (!celda.texto.empty() || celda.esNumero) hoja.poner(f, col, std::move(celda));
      }
    }
  }
  return true;
}

// The first bytes of a zip ("PK\3\4") and of a compound document (.xls).
enum class Formato { Zip, Compuesto, Otro };

Formato formato(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  char m[8] = {};
  if (!in.read(m, 8)) return Formato::Otro;
  if (std::memcmp(m, "PK\3\4", 4) == 0) return Formato::Zip;
  if (std::memcmp(m, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) return Formato::Compuesto;
  return Formato::Otro;
}

}  // namespace

bool HojaCalculo::abrir(const std::string& ruta) {
  cerrar();
  bool ok = false;
  switch (formato(ruta)) {
    case Formato::Zip:
      ok = leerXlsx(ruta, *this, error_);
      break;
    case Formato::Compuesto:
      ok = leerXls(ruta, *this, error_);
      break;
    case Formato::Otro:
      // Opening the file again separates a path that cannot be read from a file of another kind or
      // one under eight bytes.
      error_ = std::ifstream(ruta).good() ? "El archivo no es un libro de Excel válido"
                                          : "No se puede leer el archivo";
      break;
  }
  if (!ok) {
    celdas_.clear();
    ultimaFila_ = 0;
  }
  abierta_ = ok;
  return ok;
}

void HojaCalculo::cerrar() {
  celdas_.clear();
  ultimaFila_ = 0;
  abierta_ = false;
  error_.clear();
}

void HojaCalculo::poner(int fila, int columna, Celda c) {
  if (fila > ultimaFila_) ultimaFila_ = fila;
  celdas_[{fila, columna}] = std::move(c);
}

std::string HojaCalculo::texto(int fila, int columna) const {
  auto it = celdas_.find({fila, columna});
  return it == celdas_.end() ? std::string() : it->second.texto;
}

double HojaCalculo::numero(int fila, int columna) const {
  auto it = celdas_.find({fila, columna});
  if (it == celdas_.end()) return 0;
  if (it->second.esNumero) return it->second.numero;
  // The same parser as in cifra, so 1.500 held as text counts as 1500; a text it refuses gives 0
  // here and nullopt there.
  const auto c = cifraDeTexto(it->second.texto);
  return c ? std::strtod(c->c_str(), nullptr) : 0;
}

std::optional<std::string> HojaCalculo::cifra(int fila, int columna) const {
  auto it = celdas_.find({fila, columna});
  if (it == celdas_.end()) return "0";
  if (it->second.esNumero) return numeroHoja(it->second.numero);
  const std::string& t = it->second.texto;
  // Blank text counts as an empty cell; cifraDeTexto would refuse it.
  if (t.find_first_not_of(' ') == std::string::npos) return "0";
  return cifraDeTexto(t);
}

std::string HojaCalculo::cifraValidada(int fila, int columna) const {
  if (auto c = cifra(fila, columna)) return *c;
  throw CeldaNoNumerica("El valor \"" + texto(fila, columna) + "\" de la fila " +
                        std::to_string(fila) + ", columna " + letraColumna(columna) +
                        ", no es un número");
}

std::optional<std::string> cifraDeTexto(const std::string& texto) {
  const std::size_t a = texto.find_first_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  std::string t = texto.substr(a, texto.find_last_not_of(' ') - a + 1);
  std::string signo;
  // One leading minus is taken off and put back on return; a second one, or a blank after it,
  // fails the digit checks.
  if (t[0] == '-') {
    signo = "-";
    t.erase(0, 1);
  }
  const auto digitos = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  // The integer part and the decimals, split at the Colombian comma.
  const std::size_t coma = t.find(',');
  std::string entero = t.substr(0, coma);
  std::string decimales = coma == std::string::npos ? std::string() : t.substr(coma + 1);
  // Refuses "2500," for its missing decimals and "1,500.00" because what follows the comma holds a
  // point.
  if (coma != std::string::npos && !digitos(decimales)) return std::nullopt;
  const std::size_t punto = entero.find('.');
  if (punto != std::string::npos) {
    // With no comma, 2500.5 leaves "5" here and returns as typed; 1.500 leaves three digits and
    // goes on to the thousands rule.
    const std::string tras = entero.substr(punto + 1);
    // One point not followed by exactly three digits, and no comma: a decimal point.
    if (coma == std::string::npos && tras.find('.') == std::string::npos && digitos(tras) &&
        tras.size() != 3) {
      if (!digitos(entero.substr(0, punto))) return std::nullopt;
      return signo + entero;
    }
    // Otherwise thousands points: a first group of one to three digits,
    // then groups of exactly three.
    std::string limpio;
    // For 1.500.000 the groups are 1, 500 and 000, giving 1500000; 1234.500 fails on its first
    // group and 1.50.000 on its second.
    std::size_t desde = 0;
    for (std::size_t i = 0;; ++i) {
      const std::size_t p = entero.find('.', desde);
      const std::string grupo = entero.substr(desde, p == std::string::npos ? p : p - desde);
      if (!digitos(grupo) || (i == 0 ? grupo.size() > 3 : grupo.size() != 3)) return std::nullopt;
      limpio += grupo;
      if (p == std::string::npos) break;
      desde = p + 1;
    }
    entero = limpio;
  }
  // Catches input that had no point, such as 12a or a lone minus.
  if (!digitos(entero)) return std::nullopt;
  return signo + entero + (decimales.empty() ? std::string() : "." + decimales);
}

std::string letraColumna(int columna) {
  std::string letras;
  // Taking 1 off before dividing allows for the lack of a zero letter: 28 gives B, then 27 / 26 =
  // 1 gives A, so "AB". Zero or less gives an empty string.
  for (int c = columna; c > 0; c = (c - 1) / 26) letras.insert(0, 1, char('A' + (c - 1) % 26));
  return letras;
}

std::string fechaHoja(double serial) {
  // Sheets count 1900 as a leap year: serial 60 is 29 February 1900 and the
  // serials before it are one day later than the calendar's.
  long dias = long(std::floor(serial));
  if (dias == 60) return "1900-02-29";
  if (dias < 60) ++dias;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  long z = dias - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  // The years counted above begin in March, so January and February belong to the next calendar
  // year.
  if (m <= 2) ++y;
  char b[72];
  std::snprintf(b, sizeof b, "%04ld-%02ld-%02ld", y, m, d);
  return b;
}

std::string numeroHoja(double n) {
  char b[32];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
  std::snprintf(b, sizeof b, "%.15g", n);
  return b;
}

}  // namespace teskal::common
