// REPORTE-INV-KARDEX: the stock card of a warehouse or a range of them over a
// period, from the rows sp_reporte_kardex gives: the opening balance, each
// movement with the running balance, the closing balance, a grand total.
#include <optional>
#include <string>
#include <string_view>

#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

constexpr const char* kTituloKardex = "Teskal - Valida Datos Completos";

std::string contrapartida(std::int64_t codigo) {
  return records::formatMask(Decimal(codigo), "Z(16)");
}

// The last value put through a picture, formatted again only on a change:
// the card's quantities and unit costs mostly repeat from line to line.
class UltimoFormatoKardex {
 public:
  explicit UltimoFormatoKardex(std::string (*formato)(const Decimal&)) : formato_(formato) {}
  const std::string& operator()(const Decimal& v) {
    if (!valor_ || *valor_ != v) {
      texto_ = formato_(v);
      valor_ = v;
    }
    return texto_;
  }

 private:
  std::string (*formato_)(const Decimal&);
  std::optional<Decimal> valor_;
  std::string texto_;
};

}  // namespace

std::string filtroTercerosKardex(std::string_view txtTer) {
  const std::string texto = records::formatMask(txtTer, "x(500)");
  std::string filtro;
  std::size_t desde = 0;
  for (int pieza = 0; pieza < 10 && desde <= texto.size(); ++pieza) {
    std::size_t coma = texto.find(',', desde);
    if (coma == std::string::npos) coma = texto.size();
    const std::string id =
        common::recortar(texto.substr(desde, std::min<std::size_t>(coma - desde, 20)));
    desde = coma + 1;
    if (id.empty()) continue;
    if (id.find_first_not_of("0123456789") != std::string::npos) return {};
    filtro += filtro.empty() ? " AND ( cab_nit = " : " OR cab_nit =  ";
    filtro += id;
  }
  return filtro.empty() ? " " : filtro + ")";
}

bool reporteInvKardex(PanelInformes& f, std::string_view almacenado) {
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
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        rs.openForwardOnly(
            f.conexion(),
            std::string("CALL ").append(almacenado).append(" (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valores);
        rs.setDateOrder(data::DateOrder::AMD);
        if (rs.eof()) return 0;
        a.escribir(registroEmpresa({desde, hasta}));
        const std::string bodega4 = records::formatMask(Decimal(bodegaInicial), "9999");
        RegistroInforme b;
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

        // The columns are found once; the numbers are read with their column
        // named, so a failing value tells which. The names are read only where
        // a line prints them, the product's once per product, as they stand:
        // each record cuts them to its own width.
        const data::Field fTipo = columna(rs, "tmp_tip"), fNumero = columna(rs, "tmp_num"),
                          fFecha = columna(rs, "tmp_fec"), fBod = columna(rs, "tmp_bod"),
                          fBodNom = columna(rs, "tmp_bod_nom"), fNit = columna(rs, "tmp_nit"),
                          fNitNom = columna(rs, "tmp_nit_nom"), fCod = columna(rs, "tmp_cod"),
                          fCodNom = columna(rs, "tmp_cod_nom"),
                          fCodBod = columna(rs, "tmp_cod_bod"), fCan = columna(rs, "tmp_can"),
                          fCu = columna(rs, "tmp_cu"), fCt = columna(rs, "tmp_ct");
        columna(rs, "tmp_comenta");
        const auto numero64 = [](const char* nombre, const data::Field& f) {
          camposInformes().metodoError = nombre;
          return f.int64();
        };
        const auto decimal = [](const char* nombre, const data::Field& f) {
          camposInformes().metodoError = nombre;
          return f.decimal();
        };

        std::string anterior(20, ' '), nombre;
        Decimal cantidad, valor, granCantidad, granValor;
        // The card's lines mostly repeat the warehouse and the counterpart of
        // the line before: their pictures are formatted again only on a change.
        std::optional<std::int64_t> bodegaVista, contraVista;
        std::string bodegaTexto, contraTexto;
        UltimoFormatoKardex cantidadLinea(cantidadInventario), precioLinea(precioInventario);
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const std::string tipo = fTipo.str(5);
          const std::string numero = fNumero.str(18);
          const std::int64_t otraBodega = numero64("tmp_bod", fBod);
          const std::int64_t nit = numero64("tmp_nit", fNit);
          const std::string codigo = fCod.str(20);
          const std::int64_t bodega = numero64("tmp_cod_bod", fCodBod);
          const Decimal can = decimal("tmp_can", fCan).truncate(3);
          const Decimal cu = decimal("tmp_cu", fCu).truncate(2).abs();
          const Decimal ct = decimal("tmp_ct", fCt).truncate(2);
          if (codigo != anterior) {
            nombre = fCodNom.str();
            a.escribir(RegistroInforme()
                           .agregar("|producto|")
                           .agregar(codigo)
                           .agregar("|")
                           .agregar(nombre, 100)
                           .agregar("|"));
            anterior = codigo;
            cantidad = valor = Decimal();
          }
          // Both marks fill the five characters: no blank to trim.
          if (!exporta && tipo == "final") {
            granCantidad = sumarCantidad(granCantidad, can);
            granValor += ct;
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
            const bool apertura = tipo == "SALDO";
            std::string_view codigoContra;
            std::string nombreContra;
            const std::int64_t contra = otraBodega != 0 ? otraBodega : nit;
            if (contra != 0) {
              if (contra != contraVista) {
                contraTexto = contrapartida(contra);
                contraVista = contra;
              }
              codigoContra = contraTexto;
              if (!apertura) nombreContra = (otraBodega != 0 ? fBodNom : fNitNom).str();
            }
            if (bodega != bodegaVista) {
              bodegaTexto = records::formatMask(Decimal(bodega), "9999");
              bodegaVista = bodega;
            }
            if (apertura) nombreContra = "Saldo Anterior";
            cantidad += can;
            valor += ct;
            a.escribir(RegistroInforme()
                           .agregar("|detalle|")
                           .agregar(apertura ? "" : tipo, 5)
                           .agregar("|")
                           .agregar(numero)
                           .agregar("|")
                           .agregar(apertura ? "" : fechaTexto(fFecha), 10)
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
                           .agregar(cantidadLinea(can))
                           .agregar("|")
                           .agregar(precioLinea(apertura ? costoUnitario(ct, can) : cu))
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
        a.escribir(RegistroInforme()
                       .agregar("|finrep|")
                       .agregar("Total General del Informe", 50)
                       .agregar("|")
                       .agregar(cantidadInventario(granCantidad))
                       .agregar("|")
                       .agregar(importeInventario(granValor))
                       .agregar("|"));
        return filas;
      });
}

}  // namespace teskal::reporting
