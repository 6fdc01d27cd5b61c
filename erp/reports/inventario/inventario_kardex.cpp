// REPORTE-INV-KARDEX: the stock card of a warehouse or a range of them over a
// period, from the rows sp_reporte_kardex gives: the opening balance, each
// movement with the running balance, the closing balance, a grand total.
#include <optional>
#include <string>

#include "common/session_records.h"
#include "common/text_routines.h"
#include "erp/reports/frmreportes.h"
#include "erp/reports/inventario/inventario.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports {
namespace {

// Builds the stock card by checking the form's choices, calling the stored routine named by the
// caller and turning its rows into report records. The outside parties typed by the user become an
// SQL condition first, and a bad list or a missing warehouse stops the run before any query. The
// rows are then read once, forward only, with a running balance kept per product and a grand total
// kept across products. This relies on the routine giving each product's rows together.
constexpr const char* kTituloKardex = "Teskal - Valida Datos Completos";

// Sixteen positions with leading zeros shown as blanks, so 900 comes out as thirteen blanks and
// the three digits.
std::string contrapartida(std::int64_t codigo) {
  return records::formatMask(Decimal(codigo), "Z(16)");
}

}  // namespace

// Turns a comma-separated list of numbers into an SQL condition: "800,900" gives " AND ( cab_nit =
// 800 OR cab_nit =  900)". Two results carry a special meaning: a single blank says that no number
// was typed and nothing is filtered, while an empty string says that the list is invalid. Callers
// must keep the two apart.
std::string filtroTercerosKardex(std::string_view txtTer) {
  const std::string texto = records::formatMask(txtTer, "x(500)");
  std::string filtro;
  std::size_t desde = 0;
  // At most ten pieces are read, and an empty piece between two commas uses up one of the ten.
  for (int pieza = 0; pieza < 10 && desde <= texto.size(); ++pieza) {
    std::size_t coma = texto.find(',', desde);
    // The last piece has no comma after it and runs to the end of the text.
    if (coma == std::string::npos) coma = texto.size();
    const std::string id =
        common::recortar(texto.substr(desde, std::min<std::size_t>(coma - desde, 20)));
    // After the last piece this lands one past the text's size, which is what ends the loop.
    desde = coma + 1;
    if (id.empty()) continue;
    // One character other than a digit rejects the whole list, not just its piece. The digits are
    // joined straight into the condition's text, so this test must come before the append.
    if (id.find_first_not_of("0123456789") != std::string::npos) return {};
    filtro += filtro.empty() ? " AND ( cab_nit = " : " OR cab_nit =  ";
    filtro += id;
  }
  return filtro.empty() ? " " : filtro + ")";
}

// Answers false, after a message, when the choices don't allow a run; otherwise it answers what
// ejecutarInforme gives. The list of parties is checked before the warehouse, so with both wrong
// only the first message appears.
bool reporteInvKardex(FrmReportes& f, std::string_view almacenado) {
  const std::string suc = records::formatMask(f.combo("CboSuc").text(), "x(125)");
  const std::string cen = records::formatMask(f.combo("CboCen").text(), "x(125)");
  const std::string producto = productoElegido(f);
  const std::string terceros = filtroTercerosKardex(f.text("TxtTer").text());
  if (terceros.empty()) {
    forms::msgBox("Los terceros se escriben con su número de identificación, separados por comas",
                  kTituloKardex, 16);
    return false;
  }
  if (common::enBlanco(suc)) {
    forms::msgBox("Debe seleccionar una bodega para el informe", kTituloKardex, 16);
    return false;
  }
  const int bodegaInicial = codigoBodega(suc);
  // A blank second warehouse makes a range of one, which later also selects the heading that names
  // the warehouse.
  const int bodegaFinal = common::enBlanco(cen) ? bodegaInicial : codigoBodega(cen);
  const std::string orden = f.option("OptCodigo").value() ? "codigo" : "nombre";
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const bool exporta = f.check("ChkExporta").value() != 0;
  const auto texto20 = [&](const char* lista) {
    return enMinusculas(records::formatMask(f.combo(lista).text(), "x(20)"));
  };
  // Codes as the lists give them, in lower case as the whole call goes.
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(),
                                            desde,
                                            hasta,
                                            bodegaInicial,
                                            bodegaFinal,
                                            texto20("CboFam"),
                                            texto20("CboGru"),
                                            texto20("CboSub"),
                                            enMinusculas(producto),
                                            enMinusculas(terceros),
                                            orden};

  return ejecutarInforme(
      f, informeInventario(exporta ? "" : "INVKARDEX"), [&](ArchivoInforme& a) -> std::size_t {
        // Set before the open, so that the field already names this step if the open throws.
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        rs.openForwardOnly(
            f.conexion(),
            std::string("CALL ").append(almacenado).append(" (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valores);
        rs.setDateOrder(data::DateOrder::AMD);
        // Leaves before any record is written and reports zero rows.
        if (rs.eof()) return 0;
        a.escribir(registroEmpresa({desde, hasta}));
        const std::string bodega4 = records::formatMask(Decimal(bodegaInicial), "9999");
        RegistroInforme b;
        // The name is the chosen text from its eighth character on. The fixed width of 125 given
        // to that text above keeps substr(7) within range.
        if (bodegaFinal == bodegaInicial)
          b.agregar("|bodega|")
              .agregar(bodega4)
              .agregar("|")
              .agregar(suc.substr(7), 100)
              .agregar("|");
        else
          b.agregar("|bodega||CONSOLIDA BODEGAS DE LA ")
              .agregar(bodega4)
              .agregar(" A LA ")
              .agregar(records::formatMask(Decimal(bodegaFinal), "9999"))
              .agregar("|");
        a.escribir(b);
        a.escribir(registroNitEmpresa());

        // Blanks at the width codes are read with, so a first row with a real code counts as a
        // change of product and gets its heading.
        std::string anterior(20, ' ');
        // The first pair is the running balance and restarts with each product; the second gathers
        // the closing balances for the whole report.
        Decimal cantidad, valor, granCantidad, granValor;
        // The card's lines mostly repeat the warehouse and the counterpart of
        // the line before: their pictures are formatted again only on a change.
        std::optional<std::int64_t> bodegaVista, contraVista;
        std::string bodegaTexto, contraTexto;
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const std::string tipo = columna(rs, "tmp_tip").str(5);
          const std::string numero = columna(rs, "tmp_num").str(18);
          const std::string fecha = fechaTexto(columna(rs, "tmp_fec"));
          const std::int64_t otraBodega = columna(rs, "tmp_bod").int64();
          const std::string otraBodegaNombre = columna(rs, "tmp_bod_nom").str(50);
          const std::int64_t nit = columna(rs, "tmp_nit").int64();
          const std::string nitNombre = columna(rs, "tmp_nit_nom").str(50);
          columna(rs, "tmp_comenta").str(50);
          const std::string codigo = columna(rs, "tmp_cod").str(20);
          const std::string nombre = columna(rs, "tmp_cod_nom").str(100);
          const std::int64_t bodega = columna(rs, "tmp_cod_bod").int64();
          // Digits beyond the scale are dropped, not rounded: 1.0059 counts as 1.005. The unit
          // cost also loses its sign, while quantity and total keep theirs, since they drive the
          // balance.
          const Decimal can = columna(rs, "tmp_can").decimal().truncate(3);
          const Decimal cu = columna(rs, "tmp_cu").decimal().truncate(2).abs();
          const Decimal ct = columna(rs, "tmp_ct").decimal().truncate(2);
          // Only the previous code is remembered. A product whose rows came in two separate runs
          // would get two headings and its balance would start again from zero.
          if (codigo != anterior) {
            a.escribir(RegistroInforme()
                           .agregar("|producto|")
                           .agregar(codigo)
                           .agregar("|")
                           .agregar(nombre, 100)
                           .agregar("|"));
            anterior = codigo;
            cantidad = valor = Decimal();
          }
          if (!exporta && common::sinBlancosFinales(tipo) == "final") {
            // Only closing rows feed the grand total. Adding the movements as well would count the
            // same stock twice.
            granCantidad = sumarCantidad(granCantidad, can);
            granValor += ct;
            // The closing figures are the row's own, not the running balance kept here. The
            // movement columns show zero and the unit cost is worked out from the row's total and
            // quantity.
            a.escribir(RegistroInforme()
                           .agregar("|finprod|")
                           .agregar("", 5)
                           .agregar("|")
                           .agregar(numero)
                           .agregar("|")
                           .agregar("", 10)
                           .agregar("|")
                           .agregar("", 16)
                           .agregar("|")
                           .agregar("Saldo Final Producto", 50)
                           .agregar("|")
                           .agregar(codigo)
                           .agregar("|")
                           .agregar(nombre, 35)
                           .agregar("|")
                           .agregar(cantidadInventario(Decimal()))
                           .agregar("|")
                           .agregar(precioInventario(costoUnitario(ct, can)))
                           .agregar("|")
                           .agregar(importeInventario(Decimal()))
                           .agregar("|")
                           .agregar(cantidadInventario(can))
                           .agregar("|")
                           .agregar(importeInventario(ct))
                           .agregar("|"));
          } else if (!exporta) {
            const bool apertura = common::sinBlancosFinales(tipo) == "SALDO";
            std::string codigoContra, nombreContra;
            // The other warehouse wins over the party: with warehouse 3 and party 900 the line
            // shows 3 and the warehouse's name. With both zero, code and name stay blank.
            const std::int64_t contra = otraBodega != 0 ? otraBodega : nit;
            if (contra != 0) {
              // An empty optional differs from every number, so the first counterpart is formatted
              // too. A warehouse and a party with the same number can share the kept text because
              // it depends on the number alone; the name is chosen again for each row.
              if (contra != contraVista) {
                contraTexto = contrapartida(contra);
                contraVista = contra;
              }
              codigoContra = contraTexto;
              nombreContra = otraBodega != 0 ? otraBodegaNombre : nitNombre;
            }
            if (bodega != bodegaVista) {
              bodegaTexto = records::formatMask(Decimal(bodega), "9999");
              bodegaVista = bodega;
            }
            // Comes after the counterpart's name is chosen, so an opening row shows this label
            // even when it carries a counterpart.
            if (apertura) nombreContra = "Saldo Anterior";
            // Added before the record is written, so each line's balance includes its own
            // movement: an opening of 120 worth 1,100.00 followed by an entry of 10 worth 120.00
            // shows 130 and 1,220.00.
            cantidad += can;
            valor += ct;
            a.escribir(RegistroInforme()
                           .agregar("|detalle|")
                           .agregar(apertura ? "" : tipo, 5)
                           .agregar("|")
                           .agregar(numero)
                           .agregar("|")
                           .agregar(apertura ? "" : fecha, 10)
                           .agregar("|")
                           .agregar(codigoContra, 16)
                           .agregar("|")
                           .agregar(nombreContra, 30)
                           .agregar("|")
                           .agregar(codigo)
                           .agregar("|")
                           .agregar(nombre, 28)
                           .agregar("|")
                           .agregar(bodegaTexto)
                           .agregar("|")
                           .agregar(cantidadInventario(can))
                           .agregar("|")
                           .agregar(precioInventario(apertura ? costoUnitario(ct, can) : cu))
                           .agregar("|")
                           .agregar(importeInventario(ct))
                           .agregar("|")
                           .agregar(cantidadInventario(cantidad))
                           .agregar("|")
                           .agregar(importeInventario(valor))
                           .agregar("|"));
          }
          camposInformes().metodoError = "NoveNext";
          rs.moveNext();
        }
        // Reached only when at least one row was read, as an empty result has already returned.
        a.escribir(RegistroInforme()
                       .agregar("|finrep|")
                       .agregar("Total General del Informe", 50)
                       .agregar("|")
                       .agregar(cantidadInventario(granCantidad))
                       .agregar("|")
                       .agregar(importeInventario(granValor))
                       .agregar("|"));
        // Counts every row read, opening and closing rows included, not the records written.
        return filas;
      });
}

}  // namespace teskal::erp::reports
