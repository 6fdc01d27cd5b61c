// The daily fiscal sales report of a branch (VENFISCAL): its routine's four
// parts in turn, voucher ranges ("d"), articles by family ("a"), the sales
// summary ("b") and the payment means ("c"). The report shows when the
// payment means have rows; without voucher ranges nothing is written.
#include <string>

#include "common/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_fiscal.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

std::string montoLineaFiscal(const Decimal& v) {
  return records::formatMask(v.truncate(2), "---,---,---,--9.99");
}

struct TotalesFamilia {
  Decimal exento, gravado, descuento;
};

RegistroInforme totalFiscal(const std::string& texto, const TotalesFamilia& t,
                            const std::string& tasaIva) {
  return RegistroInforme()
      .agregar("|lintotg|")
      .agregar(texto)
      .agregar("|")
      .agregar(montoLineaFiscal(t.exento))
      .agregar("|")
      .agregar(montoLineaFiscal(t.gravado))
      .agregar("|")
      .agregar(tasaIva)
      .agregar("|")
      .agregar(montoEnteroFirmado(t.descuento))
      .agregar("|");
}

}  // namespace

bool reporteVenFiscal(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string sucursal = enAncho(f.combo("CboSuc").text(), 125);
  if (enBlanco(sucursal)) {
    forms::msgBox("Debe seleccionar una sucursal para generar el informe",
                  "Teskal - Valida parámetros completos", 16);
    return false;
  }
  const std::string codigo = enMinusculas(entrada::campo(sucursal, 1, 5));
  const auto parte = [&](data::Recordset& rs, const char* letra) {
    rs.openForwardOnly(f.conexion(), "call sp_reporte_ventas_fiscal(?, rtrim(?), ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), codigo, periodo.inicial, periodo.final_,
                        std::string(letra)});
  };
  const auto siguiente = [](data::Recordset& rs) {
    camposInformes().metodoError = "NoveNext";
    rs.moveNext();
  };
  return ejecutarInforme(f, informeTesoreria("OpenRS", "VENFISCAL"), [&](ArchivoInforme& a) {
    data::Recordset rs;
    parte(rs, "d");
    // Without voucher ranges there is nothing to show.
    if (rs.eof()) return std::size_t{0};
    a.escribir(RegistroInforme()
                   .agregar("|EMPRESA|")
                   .agregar(nombreEmpresaInforme())
                   .agregar("|")
                   .agregar(records::formatMask(columnaVentas(rs, "nit_emp").decimal(),
                                                "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZ9"))
                   .agregar("|")
                   .agregar(records::formatMask(columnaVentas(rs, "dv_emp").decimal(), "9"))
                   .agregar("|")
                   .agregar(periodo.inicial)
                   .agregar("|")
                   .agregar(periodo.final_)
                   .agregar("|")
                   .agregar(sucursal)
                   .agregar("|"));
    a.escribir(registroNit());
    a.escribir(RegistroInforme().agregar("|sucursal|").agregar(sucursal).agregar("|"));
    for (; !rs.eof(); siguiente(rs))
      a.escribir(RegistroInforme()
                     .agregar("|titcom|")
                     .agregar(columnaVentas(rs, "cab_tip").str(5))
                     .agregar(" ")
                     .agregar(columnaVentas(rs, "com_nom").str(50))
                     .agregar("|")
                     .agregar(records::formatMask(columnaVentas(rs, "minimo").decimal(), "9(18)"))
                     .agregar("|")
                     .agregar(records::formatMask(columnaVentas(rs, "maximo").decimal(), "9(18)"))
                     .agregar("|"));
    rs.close();

    parte(rs, "a");
    TotalesFamilia familia, general;
    std::string codigoPrevio = "-" + std::string(19, ' ');
    std::string nombrePrevio;
    std::string tasaIva = tasaFiscal(Decimal());
    for (bool primera = true; !rs.eof(); siguiente(rs), primera = false) {
      const std::string fam = columnaVentas(rs, "art_fam").str(20);
      const std::string famNombre = columnaVentas(rs, "fam_nombre").str(50);
      if (fam != codigoPrevio) {
        if (!primera) a.escribir(totalFiscal("TOTAL FAMILIA " + nombrePrevio, familia, tasaIva));
        a.escribir(RegistroInforme()
                       .agregar("|titfam|")
                       .agregar(fam)
                       .agregar("|")
                       .agregar(famNombre)
                       .agregar("|"));
        codigoPrevio = fam;
        nombrePrevio = famNombre;
        familia = {};
      }
      RegistroInforme r;
      r.agregar("|linart|").agregar(columnaVentas(rs, "det_cod").str(20)).agregar("|");
      r.agregar(columnaVentas(rs, "art_nombre").str(50)).agregar("|");
      const Decimal cantidad = columnaVentas(rs, "cantidad").decimal();
      const Decimal iva = columnaVentas(rs, "det_poriva").decimal();
      const Decimal ico = columnaVentas(rs, "det_porico").decimal();
      const Decimal base = columnaVentas(rs, "total_base").decimal();
      const Decimal descuento = columnaVentas(rs, "descuentos").decimal();
      // A line with only a consumption tax rate is taxed.
      const bool exenta = iva.isZero() && ico.isZero();
      const Decimal exento = exenta ? base : Decimal();
      const Decimal gravado = exenta ? Decimal() : base;
      r.agregar(montoLineaFiscal(exento))
          .agregar("|")
          .agregar(montoLineaFiscal(gravado))
          .agregar("|");
      r.agregar(tasaFiscal(iva + ico))
          .agregar("|")
          .agregar(montoEnteroFirmado(descuento))
          .agregar("|");
      r.agregar(montoLineaFiscal(cantidad)).agregar("|");
      a.escribir(r);
      for (TotalesFamilia* t : {&familia, &general}) {
        t->exento += exento;
        t->gravado += gravado;
        t->descuento += descuento;
      }
      tasaIva = tasaFiscal(iva);
    }
    if (codigoPrevio != "-" + std::string(19, ' ')) {
      a.escribir(totalFiscal("TOTAL FAMILIA " + nombrePrevio, familia, tasaIva));
      const TotalesFamilia redondo{redondeoFiscal(general.exento), redondeoFiscal(general.gravado),
                                   redondeoFiscal(general.descuento)};
      a.escribir(totalFiscal("TOTAL GENERAL", redondo, tasaIva));
    }
    rs.close();

    parte(rs, "b");
    if (!rs.eof()) {
      a.escribir(RegistroInforme().agregar("|TITMEDP1|TOTAL GENERAL DE VENTAS|"));
      Decimal ingresos;
      for (; !rs.eof(); siguiente(rs)) {
        const std::int64_t titlin = columnaVentas(rs, "titlin").int64();
        const Decimal porcen = columnaVentas(rs, "porcen").decimal();
        const Decimal valor1 = columnaVentas(rs, "valor1").decimal();
        const Decimal valor2 = redondeoFiscal(columnaVentas(rs, "valor2").decimal());
        if (titlin == 3 || titlin == 7 || titlin == 8 || titlin == 9) ingresos += valor2;
        a.escribir(RegistroInforme()
                       .agregar("|linmedp|")
                       .agregar(etiquetaFiscal(titlin, tasaFiscal(porcen), false), 50)
                       .agregar("|---->|")
                       .agregar(montoFiscal(valor1))
                       .agregar("|")
                       .agregar(montoFiscal(valor2))
                       .agregar("|"));
      }
      a.escribir(RegistroInforme()
                     .agregar("|totmedp|TOTAL DE INGRESOS POR VENTAS|||")
                     .agregar(montoFiscal(ingresos))
                     .agregar("|"));
    }
    rs.close();

    parte(rs, "c");
    std::size_t medios = 0;
    if (!rs.eof()) {
      a.escribir(RegistroInforme().agregar("|TITMEDP1|TOTAL MEDIOS DE PAGO|"));
      a.escribir(RegistroInforme().agregar("|TITMEDP2|Medio de Pago|Transacciones|Valor|"));
      Decimal total;
      for (; !rs.eof(); siguiente(rs), ++medios) {
        const Decimal valor = columnaVentas(rs, "valor").decimal();
        total += valor;
        a.escribir(RegistroInforme()
                       .agregar("|linmedp|")
                       .agregar(columnaVentas(rs, "fpg_fpago").str(10))
                       .agregar("|")
                       .agregar(columnaVentas(rs, "fpg_tipo").str(15))
                       .agregar("|")
                       .agregar(montoFiscal(columnaVentas(rs, "transacciones").decimal()))
                       .agregar("|")
                       .agregar(montoFiscal(valor))
                       .agregar("|"));
      }
      a.escribir(RegistroInforme()
                     .agregar("|totmedp|TOTAL MEDIOS DE PAGO|||")
                     .agregar(montoFiscal(total))
                     .agregar("|"));
    }
    // The payment means decide: none, the no-rows message and no file.
    return medios;
  });
}

}  // namespace teskal::reporting
