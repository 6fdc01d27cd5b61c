#include "pos/reportes/listas_reportes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "pos/reportes/frmreportes.h"
#include "reporting/entradas_lista.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes {
namespace {

using reporting::PanelInformes;

std::uint64_t empresaPos() { return linkageEmpresa().codigo.value(); }

std::string textoDe(const data::Recordset& rs, const char* c) { return rs[c].str(); }
std::uint64_t numeroDe(const data::Recordset& rs, const char* c) {
  return static_cast<std::uint64_t>(rs[c].int64());
}

}  // namespace

// Empties the list, gives it its blank entry and reads the rows after it;
// the entries are added once all are read, so a failure leaves the blank only.
void llenar(PanelInformes& f, const char* lista, const std::string& sql,
            std::vector<data::Value> valores, const Entrada& entradaDe, const char* metodo) {
  forms::ComboBox& c = f.combo(lista);
  c.clear();
  c.addItem("");
  reporting::camposInformes().metodoError = metodo;
  std::vector<std::string> entradas;
  try {
    data::Recordset rs;
    rs.open(f.conexion(), sql, std::span<const data::Value>(valores));
    if (rs.eof()) return;
    forms::BusyPointer reloj;
    for (; !rs.eof(); rs.moveNext()) entradas.push_back(entradaDe(rs));
  } catch (const data::DbError& e) {
    f.reportarFallo(e);
    return;
  }
  for (const std::string& e : entradas) c.addItem(e);
}

void habilitarControles(PanelInformes& f, std::initializer_list<const char*> controles) {
  for (const char* c : controles) f.control(c).setEnabled(true);
}

void listaTiposComprobante(PanelInformes& f, const char* marca) {
  f.label("LblTipoCom").setCaption("Tipo de Comprobante");
  habilitarControles(f, {"GrpDatos", "LblTipoCom", "CboTipoCom"});
  llenar(
      f, "CboTipoCom",
      "SELECT com_cod AS cod, com_nom AS nom FROM mae_comprobantes WHERE empresa = ? AND " +
          std::string(marca) + " = true ORDER BY com_nom",
      {empresaPos()},
      [](const data::Recordset& rs) {
        return reporting::entrada::codigoNombre(textoDe(rs, "cod"), textoDe(rs, "nom"));
      },
      "CboTipoCom");
  f.combo("CboTipoCom").setListIndex(0);
}

namespace {

// The code and name of the company's table by name, each entry laid out by
// `entradaDe`, with its label and list enabled.
using EntradaCodigoNombre = std::string (*)(std::string_view cod, std::string_view nom);
void listaDeTabla(PanelInformes& f, const char* etiqueta, const char* lista, const char* tabla,
                  EntradaCodigoNombre entradaDe) {
  habilitarControles(f, {"GrpDatos", etiqueta, lista});
  llenar(
      f, lista,
      "SELECT cod, nombre AS nom FROM " + std::string(tabla) + " WHERE empresa = ? ORDER BY nombre",
      {empresaPos()},
      [entradaDe](const data::Recordset& rs) {
        return entradaDe(textoDe(rs, "cod"), textoDe(rs, "nom"));
      },
      lista);
}

// A list of code and name of the company's table, with its label captioned.
void listaCodigoNombre(PanelInformes& f, const char* etiqueta, const char* caption,
                       const char* lista, const char* tabla) {
  f.label(etiqueta).setCaption(caption);
  listaDeTabla(f, etiqueta, lista, tabla, reporting::entrada::codigoNombre);
}

void listaClasificacion(PanelInformes& f, const char* etiqueta, const char* lista,
                        const char* tabla) {
  listaDeTabla(f, etiqueta, lista, tabla, reporting::entrada::clasificacion);
}

// The first warehouse's list by name; the final one empty until it is chosen.
void bodegasIniciales(PanelInformes& f) {
  llenar(
      f, "CboSuc", "SELECT cod, nombre AS nom FROM mae_bodegas WHERE empresa = ? ORDER BY nombre",
      {empresaPos()},
      [](const data::Recordset& rs) {
        return reporting::entrada::bodega(numeroDe(rs, "cod"), textoDe(rs, "nom"));
      },
      "CboSuc");
  f.combo("CboCen").clear();
}

// The form's day of today (TxtHoy, the server's date at the opening).
}  // namespace

forms::Date hoyPanel(PanelInformes& f) {
  forms::Date d = forms::Date::parse(f.text("TxtHoy").text());
  return d.valid() ? d : forms::Date::today();
}

void cargarBodegasFinales(FRMREPORTES& f) {
  // Only the stock balance offers a final warehouse from the chosen one on.
  if (reporting::camposInformes().titulo != records::Text<100>("Saldo de Mercancías")) return;
  // The first four characters of the chosen entry are its code; none, all.
  std::uint64_t desde = 0;
  const std::string inicial = f.combo("CboSuc").text();
  for (char d : inicial.substr(0, 4)) {
    if (d < '0' || d > '9') break;
    desde = desde * 10 + static_cast<std::uint64_t>(d - '0');
  }
  llenar(
      f, "CboCen",
      "SELECT cod, nombre AS nom FROM mae_bodegas WHERE empresa = ? AND cod >= ? ORDER BY cod",
      {empresaPos(), desde},
      [](const data::Recordset& rs) {
        return reporting::entrada::bodega(numeroDe(rs, "cod"), textoDe(rs, "nom"));
      },
      "COMBO BODEGAS");
}

void registrarPasosPanel() {
  using reporting::registrarPaso;
  registrarPaso("HABILITAR-PERIODO", [](PanelInformes& f) {
    habilitarControles(f, {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"});
    const forms::Date hoy = hoyPanel(f);
    f.datePicker("DTPicker1").setDate({hoy.year, hoy.month, 1});
    f.datePicker("DTPicker2").setDate(hoy);
  });
  registrarPaso("HABILITAR-CORTE", [](PanelInformes& f) {
    habilitarControles(f, {"GrpFechas", "LblFecini", "DTPicker1"});
    f.label("LblFecini").setCaption("Corte");
    f.datePicker("DTPicker1").setDate(hoyPanel(f));
  });
  registrarPaso("FILTRO-TERCEROS", [](PanelInformes& f) {
    habilitarControles(f, {"GrpDatos", "LblTer", "TxtTer"});
  });
  registrarPaso("ORDEN-SALIDA", [](PanelInformes& f) {
    habilitarControles(f, {"GrpOrden", "OptCodigo", "OptNombre"});
  });
  registrarPaso("FORMATO-EXPORTABLE", [](PanelInformes& f) {
    habilitarControles(f, {"GrpOrden", "ChkExporta"});
  });
  registrarPaso("FILTRO-ZONAS", [](PanelInformes& f) {
    listaCodigoNombre(f, "LblZon", "Zona", "CboZon", "mae_zonas");
  });
  // Sellers are third parties linked as "Vendedor"; the masters carry no company.
  registrarPaso("FILTRO-VENDEDORES", [](PanelInformes& f) {
    f.label("LblVen").setCaption("Vendedor");
    habilitarControles(f, {"GrpDatos", "LblVen", "CboVen"});
    llenar(
        f, "CboVen",
        "SELECT TER_NIT AS cod, TER_NOMBRE AS nom FROM vtercerosvinc "
        "WHERE vinc_nombre = 'Vendedor' ORDER BY nom",
        {},
        [](const data::Recordset& rs) {
          return reporting::entrada::vendedor(textoDe(rs, "nom"), numeroDe(rs, "cod"));
        },
        "CboVen");
  });
  // The invoicing voucher types, the blank entry chosen.
  registrarPaso("FILTRO-TIPOCOM-FAC",
                [](PanelInformes& f) { listaTiposComprobante(f, "com_fac"); });
  registrarPaso("FILTRO-FAMILIAS", [](PanelInformes& f) {
    listaClasificacion(f, "LblFam", "CboFam", "mae_prod_fam");
  });
  registrarPaso("FILTRO-GRUPOS", [](PanelInformes& f) {
    listaClasificacion(f, "LblGru", "CboGru", "mae_prod_gru");
  });
  registrarPaso("FILTRO-SUBGRUPOS", [](PanelInformes& f) {
    listaClasificacion(f, "LblSub", "CboSub", "mae_prod_sub");
  });
  // The warehouse range: CboSuc the first, CboCen empty until one is chosen.
  registrarPaso("RANGO-BODEGAS", [](PanelInformes& f) {
    f.label("LblSuc").setCaption("Bodega Inicial");
    f.label("LblCen").setCaption("Bodega Final");
    habilitarControles(f, {"GrpDatos", "LblSuc", "CboSuc", "LblCen", "CboCen"});
    bodegasIniciales(f);
  });
  // The treasury titles' steps.
  registrarPaso("FILTRO-CUENTAS", [](PanelInformes& f) {
    habilitarControles(f, {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"});
  });
  // The kinds of third party by name: name 1-100, id 101-120; no company. The
  // blank entry (every kind) chosen.
  registrarPaso("FILTRO-TIPOTER", [](PanelInformes& f) {
    habilitarControles(f, {"GrpTipTer", "CboTipTer"});
    for (const char* c : {"GrpTipTer", "CboTipTer"}) f.control(c).setVisible(true);
    llenar(
        f, "CboTipTer",
        "SELECT vinc_id AS cod, vinc_nombre AS nom FROM ref_tervinculos ORDER BY vinc_nombre, "
        "vinc_id",
        {},
        [](const data::Recordset& rs) {
          return reporting::entrada::nombreCodigo(textoDe(rs, "nom"), textoDe(rs, "cod"));
        },
        "CboTipTer");
  });
  // The chart's year box, today's year in it.
  registrarPaso("HABILITAR-ANO-PUC", [](PanelInformes& f) {
    habilitarControles(f, {"GrpFechas", "LblAno", "TxtAno", "VsbAno"});
    f.label("LblAno").setCaption("Año del PUC");
    f.text("TxtAno").setText(std::to_string(hoyPanel(f).year));
  });
  registrarPaso("FILTRO-PRODUCTOS", [](PanelInformes& f) {
    habilitarControles(f, {"GrpDatos", "LblProd", "CboProd"});
    llenar(
        f, "CboProd",
        "SELECT art_codigo AS cod, art_nombre AS nom FROM mae_productos WHERE empresa = ? "
        "ORDER BY art_nombre",
        {empresaPos()},
        [](const data::Recordset& rs) {
          return reporting::entrada::clasificacion(textoDe(rs, "cod"), textoDe(rs, "nom"));
        },
        "CboProd");
  });
  registrarPaso("FILTRO-SUCURSALES", [](PanelInformes& f) {
    listaCodigoNombre(f, "LblSuc", "Sucursal", "CboSuc", "mae_sucursales");
  });
  registrarPaso("FILTRO-CENTROS", [](PanelInformes& f) {
    listaCodigoNombre(f, "LblCen", "Centro de Costos", "CboCen", "mae_centros");
  });
  registrarPaso("FILTRO-PROYECTOS", [](PanelInformes& f) {
    listaCodigoNombre(f, "LblProy", "Proyecto", "CboProy", "mae_proyectos");
  });
  registrarPaso("REPORTE-DETALLADO", [](PanelInformes& f) {
    habilitarControles(f, {"GrpOrden", "ChkDetallado"});
    f.check("ChkDetallado").setCaption("Reporte Detallado");
  });
  // The cash-receipt voucher types, the blank entry chosen.
  registrarPaso("FILTRO-TIPOCOM-RDC",
                [](PanelInformes& f) { listaTiposComprobante(f, "com_rdc"); });
  registrarPaso("CONSOLIDAR-BODEGAS", [](PanelInformes& f) {
    habilitarControles(f, {"GrpOrden", "ChkDetallado"});
    f.check("ChkDetallado").setCaption("Consolidar Bodegas");
    f.check("ChkDetallado").setValue(0);
  });
}

}  // namespace teskal::pos::reportes
