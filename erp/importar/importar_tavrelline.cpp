// The veterinary customer Tavrelline's master workbooks ("Importar Datos" >
// "Veterinaria Tavrelline"): its products into the session company's
// catalogue, its third parties into the master all companies share. Each
// row is a unit of its own; a product code or an identification already
// stored stops the run at the database's refusal.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "erp/importar/importaciones.h"
#include "erp/importar/importar_marco.h"
#include "platform/records/utf8.h"

namespace teskal::erp {

namespace {

// The customer's VAT classes, as its workbook writes them.
struct ClaseIvaTavrelline {
  const char* texto;
  const char* tarifa;
  int incluido;
};
constexpr ClaseIvaTavrelline kClasesIvaTavrelline[] = {
    {"EXCLUIDOS", "E", 0}, {"GRAVADOS 10%", "10", 1}, {"GRAVADOS 16%", "16", 1}};

// Any other text: no VAT code, not taxed.
const ClaseIvaTavrelline& claseIvaTavrelline(const std::string& texto) {
  static constexpr ClaseIvaTavrelline kOtra{"", "", 0};
  for (const ClaseIvaTavrelline& c : kClasesIvaTavrelline)
    if (texto == c.texto) return c;
  return kOtra;
}

// Column D of a person split at single blanks, as the customer writes its
// names: surname, name, second surname, second name, each of 60 at most. The
// 120 characters of the cell end the split; the parts not reached stay blank.
std::array<std::string, 4> partesNombre(const std::string& nombre) {
  std::u32string n = records::decodeUtf8(importar::primeros(nombre, 120));
  n.resize(120, U' ');
  std::array<std::string, 4> partes;
  std::size_t desde = 0;
  for (std::string& parte : partes) {
    if (desde >= n.size()) break;
    const std::size_t fin = std::min(n.find(U' ', desde), n.size());
    parte = records::encodeUtf8(n.substr(desde, std::min<std::size_t>(fin - desde, 60)));
    desde = fin + 1;
  }
  return partes;
}

// The identification number as the cell gives it: a text the column cannot
// hold is the server's refusal. Only 0 is refused here: it is the documents'
// "no third party", and a stored one would be named by every one of them.
void nitNoCero(const std::string& texto) {
  if (texto.find_first_not_of('0') == std::string::npos)
    throw importar::RechazoFila("El número de identificación " + texto + " no es válido");
}

}  // namespace

void importarProductosTavrelline(forms::Form& menu) {
  importar::Marco marco(menu, "Archivos para Importación Excel a Teskal Productos",
                        importar::TrasFalla::Deja);
  if (!marco.elegirLibro()) return;
  const common::HojaCalculo& h = marco.libro();
  for (int fila = 2; fila <= h.ultimaFila(); ++fila) {
    marco.mostrarFila(fila);
    const std::string familia = importar::texto(h, fila, 1, 20);
    if (familia.empty()) break;
    const bool seguir =
        marco.grabar("PROCESAR-IMFORMACION", fila, [&](data::Transaction& tx, std::string&) {
          importar::ProductoNuevo p;
          p.familia = familia;
          p.grupo = importar::texto(h, fila, 2, 20);
          p.subgrupo = importar::texto(h, fila, 3, 20);
          p.codigo = importar::texto(h, fila, 5, 20);
          p.nombre = importar::texto(h, fila, 6, 100);
          p.presentacion = importar::texto(h, fila, 8, 20);
          // A cost cell that is no number is read as 0, as no cell is checked.
          p.costo = h.cifra(fila, 10) ? importar::magnitud(h, fila, 10, 12, 2) : Decimal{};
          const ClaseIvaTavrelline& iva = claseIvaTavrelline(importar::texto(h, fila, 11, 20));
          p.iva = iva.tarifa;
          p.ivaIncluido = iva.incluido;
          // The family, group and subgroup go as read, their masters not
          // consulted. A code the company has is refused by the table's key and told by
          // the database report, which ends the run; the rows before stay.
          importar::insertarProducto(tx, marco.empresa(), p);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

void importarTercerosTavrelline(forms::Form& menu) {
  importar::Marco marco(menu, "Archivos para Importación Excel a Teskal Terceros",
                        importar::TrasFalla::Deja);
  if (!marco.elegirLibro()) return;
  const common::HojaCalculo& h = marco.libro();
  // Rows 1 to 7 hold the workbook's titles.
  for (int fila = 8; fila <= h.ultimaFila(); ++fila) {
    marco.mostrarFila(fila);
    const std::string id = importar::texto(h, fila, 1, 14);
    if (id.empty()) break;
    const bool seguir =
        marco.grabar("PROCESAR-IMFORMACION", fila, [&](data::Transaction& tx, std::string&) {
          nitNoCero(id);
          const std::string dvLibro = importar::texto(h, fila, 3, 1);
          const std::string nombre = importar::texto(h, fila, 4, 120);
          const std::string clase = importar::texto(h, fila, 5, 1);
          const bool empresa = clase == "A", cedula = clase == "C";
          // A cédula carries 0; any other id the workbook's digit as it is,
          // none computed: a blank cell is 0, a letter the column's refusal.
          std::vector<std::pair<const char*, data::Value>> columnas = {
              {"TER_NIT", id}, {"TER_DV", cedula || dvLibro.empty() ? data::Value(0) : dvLibro}};
          if (empresa) {
            columnas.emplace_back("TER_RSOCIAL", nombre);
          } else {
            const auto p = partesNombre(nombre);
            columnas.insert(columnas.end(), {{"TER_1APELLIDO", p[0]},
                                             {"TER_2APELLIDO", p[2]},
                                             {"TER_1NOMBRE", p[1]},
                                             {"TER_2NOMBRE", p[3]}});
          }
          columnas.insert(columnas.end(), {{"TER_CLASE_NIT", empresa ? "31" : "13"},
                                           {"TER_DIR", importar::texto(h, fila, 6, 50)},
                                           {"TER_TEL", importar::texto(h, fila, 9, 20)},
                                           {"TER_TEL2", importar::texto(h, fila, 10, 20)},
                                           {"TER_FAX", importar::texto(h, fila, 8, 20)},
                                           {"TER_PAIS", "169"},
                                           {"TER_DEPTO", importar::texto(h, fila, 11, 2)},
                                           {"TER_MUNI", importar::texto(h, fila, 12, 3)},
                                           {"TER_REGIMEN", cedula ? "" : "C"},
                                           {"TER_GRANCONTRIBUYENTE", 0}});
          // Always a new row, no display name: an id the master holds is the
          // key's refusal, told by the database report.
          std::string nombres, marcas;
          std::vector<data::Value> valores;
          for (const auto& [columna, valor] : columnas) {
            nombres += (nombres.empty() ? "" : ", ") + std::string(columna);
            marcas += marcas.empty() ? "?" : ", ?";
            valores.push_back(valor);
          }
          tx.connection().execute(
              "INSERT INTO mae_terceros (" + nombres + ") VALUES (" + marcas + ")", valores);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
