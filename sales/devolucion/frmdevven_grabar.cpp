// CMD-SALVAR of FRMDEVVEN: the capture's checks, the note read from the form,
// its save in one transaction, then the print and the closing.
#include "sales/devolucion/frmdevven_grabar.h"

#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "sales/devolucion/frmdevven.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::recortar;

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kTituloImpresion = "Teskal - Impresión de Documentos";
constexpr const char* kDevuelto = "PRODUCTO DEVUELTO POR CLIENTE";

std::string posiciones(const std::string& t, std::size_t desde, std::size_t largo) {
  return desde - 1 < t.size() ? t.substr(desde - 1, largo) : std::string();
}

long long entero(const Decimal& d, long long modulo) { return d.abs().toInt64() % modulo; }

// The checks in their order; the first that fails names its control.
const char* faltante(FRMDEVVEN& f) {
  if (recortar(posiciones(f.entradaTipo(), 1, 5)).empty()) return "CboCom";
  if (entero(f.text("TxtIDCliente").value(), 100000000000000LL) == 0) return "TxtIDCliente";
  if (recortar(f.combo("CboFac").text()).empty()) return "CboFac";
  if (recortar(f.combo("CboMotivo").text()).empty()) return "CboMotivo";
  const Grid& g = f.grid("TABMOV");
  Decimal devuelto;
  for (int r = 1; r < g.rows(); ++r) devuelto += g.value(r, 6).truncate(3);
  if (devuelto.isZero()) return "TABMOV";
  if (recortar(f.combo("CboPuc").text()).empty()) return "CboPuc";
  return nullptr;
}

}  // namespace

grabar::LineaNota grabar::lineaNota(const Grid& g, int r) {
  grabar::LineaNota ln;
  grabar::Linea& l = ln.linea;
  l.cod = recortar(g.textMatrix(r, 1).substr(0, 20));
  l.inv = static_cast<int>(entero(g.value(r, 2), 10));
  l.ser = static_cast<int>(entero(g.value(r, 3), 10));
  l.lot = static_cast<int>(entero(g.value(r, 4), 10));
  l.cantidad = g.value(r, 6).truncate(3);
  l.bod = static_cast<int>(entero(g.value(r, 7), 10000));
  l.valoru = g.value(r, 8).abs().truncate(2);
  l.codiva = recortar(g.textMatrix(r, 9).substr(0, 2));
  l.poriva = g.value(r, 10).abs().truncate(2);
  l.valort = g.value(r, 11).truncate(2);
  ln.lote = recortar(g.textMatrix(r, 12).substr(0, 30));
  ln.venceLote = static_cast<int>(entero(g.value(r, 13), 100000000));
  l.inciva = static_cast<int>(entero(g.value(r, 14), 10));
  l.cosuni = g.value(r, 15).abs().truncate(2);
  l.total = g.value(r, 16).truncate(2);
  l.comenta = kDevuelto;
  l.mon = "COP";
  // The VAT base of the line: its total, less the VAT it includes, cut to
  // cents. The rate's whole part divides, as stored notes were computed
  // (19.50 divides by 119).
  l.baseimp = l.inciva == 1 && !l.poriva.isZero()
                  ? l.valort.mul(Decimal(100), Decimal::kScale)
                        .div(Decimal(100) + l.poriva.truncate(0), Decimal::kScale)
                        .truncate(2)
                  : l.valort;
  ln.serie = recortar(g.textMatrix(r, 18).substr(0, 30));
  ln.marca = recortar(g.textMatrix(r, 19).substr(0, 20));
  ln.motor = recortar(g.textMatrix(r, 20).substr(0, 20));
  ln.chasis = recortar(g.textMatrix(r, 21).substr(0, 20));
  ln.color = recortar(g.textMatrix(r, 22).substr(0, 20));
  ln.anof = static_cast<int>(entero(g.value(r, 23), 10000));
  ln.anom = static_cast<int>(entero(g.value(r, 24), 10000));
  // The travel note's grid also carries the invoice line's principal.
  if (g.cols() > 30) {
    l.mandante = static_cast<std::uint64_t>(entero(g.value(r, 26), 100000000000000LL));
    // The travel note's comment is its grid's product name: a typed line's,
    // blank for an invoice's line, which the grid brings without it.
    if (g.cols() > 31) l.comenta = common::primeros(recortar(g.textMatrix(r, 31)), 500);
  }
  return ln;
}

namespace {

grabar::Nota leerNota(FRMDEVVEN& f) {
  grabar::Nota n;
  n.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string com = f.entradaTipo();
  n.tipo = recortar(posiciones(com, 1, 5));
  n.numerar = posiciones(com, 70, 1) == "1";
  // The travel note keeps the typed number as it was typed, leading blanks
  // included; the sales note trims it.
  const std::string tecleado = f.text("TxtNum").text().substr(0, 18);
  n.numero = n.numerar    ? std::string()
             : f.viajes() ? tecleado.substr(0, tecleado.find_last_not_of(' ') + 1)
                          : recortar(tecleado);
  n.fecha = static_cast<int>(entero(f.text("TXTANO").value(), 10000) * 10000 +
                             entero(f.text("TXTMES").value(), 100) * 100 +
                             entero(f.text("TXTDIA").value(), 100));
  n.nit = static_cast<std::uint64_t>(entero(f.text("TxtIDCliente").value(), 100000000000000LL));
  n.concepto = f.text("TxtConcepto").text();
  n.suc = recortar(f.text("TxtSuc").text().substr(0, 5));
  n.cen = recortar(f.text("TxtCen").text().substr(0, 5));
  n.proy = recortar(f.text("TxtProy").text().substr(0, 5));
  n.zon = recortar(f.text("TxtZon").text().substr(0, 5));
  n.vendedor = static_cast<std::uint64_t>(entero(f.text("Txtven").value(), 100000000000000LL));
  n.elaboro = recortar(common::primeros(f.text("TxtElaboro").text(), 20));
  n.reviso = recortar(common::primeros(f.text("TxtReviso").text(), 20));
  n.aprobo = recortar(common::primeros(f.text("TxtAprobo").text(), 20));
  const std::string fac = f.combo("CboFac").text();
  n.facNumero = recortar(posiciones(fac, 1, 18));
  n.facTipo = recortar(posiciones(fac, 20, 5));
  n.facFecha = recortar(posiciones(fac, 26, 10));
  n.facId = static_cast<std::uint32_t>(f.facturaElegida());
  n.nitSuc = static_cast<std::uint64_t>(f.sucursalCliente());
  n.motivo = recortar(f.combo("CboMotivo").text().substr(0, 100));
  n.usuario = linkageUsuario().usuario.trimmed();
  n.nombreCliente = f.label("LblNomProvee").caption();
  n.cuentaTotal = recortar(posiciones(f.combo("CboPuc").text(), 62, 20));
  n.total = f.text("TxtTOTAL").value();
  const Grid& g = f.grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, 6).truncate(3) > Decimal()) n.lineas.push_back(grabar::lineaNota(g, r));
  // An exempt customer's note carries no VAT, as its totals showed: the
  // stored taxes, the print and the electronic note agree with the voucher.
  if (f.exentoIva())
    for (grabar::LineaNota& ln : n.lineas) {
      ln.linea.poriva = Decimal();
      ln.linea.baseimp = ln.linea.valort;
    }
  const Grid& v = f.grid("VsFlexContab");
  for (int r = 1; r < v.rows(); ++r)
    n.vista.push_back({recortar(v.textMatrix(r, 0)), recortar(v.textMatrix(r, 1)), v.value(r, 2),
                       v.value(r, 4), v.value(r, 5)});
  n.total = f.text("TxtTOTAL").value().abs().truncate(2);
  n.condicionado = f.text("TXTTOTDESC1").value().abs().truncate(2);
  n.cuentaDescuento = recortar(f.text("TxtCtaDesc").text().substr(0, 20));
  n.nitEmpresa = fe::numeroNit(linkageOtrosEmpresa().nit.trimmed());
  return n;
}

}  // namespace

void ACTUALIZAR_TABLAS(FRMDEVVEN& f, data::Connection& conn) {
  Label& estado = f.label("lblEstadoProc");
  estado.setVisible(true);
  estado.setCaption("Actualizando Tablas Ventas");
  if (const char* control = faltante(f)) {
    msgBox("Faltan datos para completar el proceso", kTituloCaptura, mb::kCritical);
    f.control(control).setFocus();
    return;
  }
  // Past the checks the save is not started again from the same form: a
  // refused or failed save leaves the button off and the progress text shown.
  f.control("CMD-SALVAR").setEnabled(false);
  std::string contexto = "LEER-CAMPOS-CABEZA";
  grabar::Nota n = leerNota(f);
  n.viajes = f.viajes();
  n.progreso = [&estado](const char* t) { estado.setCaption(t); };
  // Every try of this capture carries one token: a retry after a lost
  // answer finds the note stored instead of storing it twice.
  std::string& token = f.tokenGrabacion();
  if (token.empty()) token = common::nuevoTokenGrabacion();
  n.token = token;
  grabar::NotaGrabada g;
  try {
    g = grabar::escribirNota(conn, n, conexionAdo().texto.trimmed(), contexto);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), common::kTituloBaseDatos, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // The sales note tells a failure of kind "1" with its whole record and
    // ends without a word on a year without its tables.
    if (f.viajes())
      common::reportDbError(contexto, e);
    else
      common::reportDbError({.silentMissingTable = true, .wholeRecord = true}, contexto, e);
    return;
  }
  token.clear();
  if (g.antes || g.trasPerdida)
    msgBox(common::mensajeQuedoGuardado(n.tipo, g.numero), kTituloCaptura, mb::kInformation);
  // Stored by an earlier try whose end nobody saw: its electronic note is
  // the electronic-invoicing desk's, its print the browser's.
  if (g.antes) {
    estado.setVisible(false);
    f.close();
    return;
  }
  // After the commit the note is stored whatever happens: the electronic
  // note, the print data file and the report program, then the closing. The
  // print class knows a note by "dvc". A note is only signed and packed
  // here: its sending is the electronic-invoicing desk's.
  const char* modulo = "dvc";
  const std::string documento = "La nota " + n.tipo + " " + g.numero;
  fe::Entrega e;
  e.documento = documento;
  e.clase = g.claseXml;
  e.empresa = n.empresa;
  e.ano = n.fecha / 10000;
  e.cabId = g.cabId;
  e.cliente = n.nit;
  e.registro = g.fe;
  e.soloFirma = true;
  e.cmdde = &f.get<DataExchange>("CmDDE1");
  e.progreso = [&estado](const char* t) { estado.setCaption(t); };
  // A database failure of the electronic steps ends the save with the form
  // open; the note and what those steps wrote stay, and the button stays off
  // so the note is not stored twice.
  std::string falla;
  std::string archivo;
  try {
    fe::preparar(conn, e);
    // The travel note tells the signing while its data file is written.
    if (n.viajes) estado.setCaption("Firmando Documento Electrónico y Empaquetando en Zip");
    archivo = grabar::archivoImpresionFactura(modulo, n.tipo, g.numero, n.fecha, g.cabId,
                                              common::Logo::Registro, falla);
    if (!fe::entregar(conn, e, archivo)) {
      estado.setVisible(false);
      f.close();
      return;
    }
  } catch (const data::DbError& err) {
    common::reportDbError(e.metodo, err);
    return;
  }
  // The travel note's print writes its data file anew: the one written
  // before was the signing's.
  if (n.viajes)
    archivo = grabar::archivoImpresionFactura(modulo, n.tipo, g.numero, n.fecha, g.cabId,
                                              common::Logo::Registro, falla);
  estado.setVisible(false);
  // "KWX.exe ", the path's first 250 characters and the window switch,
  // through the form's control; a blank path starts the program with no
  // file. The return's print looks at nothing: a print that fails is untold.
  // The travel note's leaves its failures open, so they are told.
  const common::ArranqueReportes arranque{
      .cmdde = &f.get<DataExchange>("CmDDE1"), .largoRuta = 250, .orux = common::kOrux};
  if (n.viajes) {
    if (!falla.empty())
      msgBox(documento + " quedó guardada; no se pudo imprimir\n" + falla, kTituloImpresion,
             mb::kExclamation);
    else if (!common::iniciarProgramaReportes(archivo, arranque))
      msgBox(documento + " quedó guardada; no se pudo imprimir", kTituloImpresion,
             mb::kExclamation);
  } else if (falla.empty()) {
    common::iniciarProgramaReportes(archivo, arranque);
  }
  f.close();
}

}  // namespace teskal::sales
