// The contract invoice written as a sales invoice in one transaction: through
// the inventory document kernel its header, payment row, lines with their
// taxes from the work rows and voucher; then the invoice registry, the
// month's readings marked billed and, for an electronic range, the invoice's
// electronic record. Nothing stays when any step fails.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"
#include "sales/contratos/frmmaelumbfac1.h"
#include "sales/documento/documento_venta_fe.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales {

using namespace forms;
using common::ComprobanteRechazado;
using common::textoFecha;

namespace {

constexpr const char* kTitulo = "Teskal - Valida facturación de contratos";
constexpr const char* kTipoContrato = "lumb";

// The billing product's code and tax as the product list carries them, and
// the receivable's account.
struct ProductoContrato {
  std::string codigo, codiva;
  Decimal poriva;
  std::string cxc;
};

// The stored columns' sizes: copies of 12 digits, amounts of 14 integer ones.
bool cargosCaben(const std::vector<lumb::Cargo>& cargos) {
  const Decimal maxCopias = Decimal::fromString("999999999999");
  const Decimal maxValor = Decimal::fromString("99999999999999.99");
  for (const lumb::Cargo& c : cargos)
    if (Decimal(c.tomadas) > maxCopias || c.total.abs() > maxValor) return false;
  return lumb::subtotal(cargos) <= maxValor;
}

// Whether the voucher type is an electronic one (a type with a technical
// key: the record is made here and the document handed off after the commit).
void leerComprobante(data::Connection& conn, grabar::Factura& f) {
  data::Recordset rs(conn,
                     "SELECT com_fe_cltec FROM mae_comprobantes WHERE empresa = ? AND com_cod = ? "
                     "AND com_fac = 1",
                     {f.empresa, f.tipo});
  if (rs.eof()) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
  f.electronica.electronica = !records::Text<100>(rs["com_fe_cltec"].str()).isBlank();
}

// Billed on copies, the invoice tells the copies its machines took in the
// month; otherwise it carries no comment.
std::string comentarioCopias(const lumb::Contrato& datos, const std::vector<lumb::Cargo>& cargos) {
  if (!datos.copiado) return {};
  long long copias = 0;
  for (const lumb::Cargo& c : cargos)
    if (!c.descripcion.starts_with("COPIAS") && !c.descripcion.starts_with("VALOR"))
      copias += c.tomadas;
  return "TOTAL COPIADO ==> " + records::formatMask(Decimal(copias), "ZZZ,ZZZ,ZZZ,ZZ9");
}

// The contract and its month locked: a second billing of it waits here and
// then finds the readings billed. A contract removed since it was shown is
// billed as it was shown: its charges are its lines'.
void bloquearMes(data::Connection& conn, std::uint32_t empresa, const std::string& contrato,
                 int ano, int mes) {
  data::Recordset(conn,
                  "SELECT cto_num FROM mae_lumb_contratos WHERE empresa = ? AND cto_num = ? "
                  "FOR UPDATE",
                  {empresa, contrato});
  data::Recordset rs(conn,
                     "SELECT nov_estado FROM mae_lumb_contratos_novedades WHERE empresa = ? "
                     "AND cto_num = ? AND nov_ano = ? AND nov_mes = ? FOR UPDATE",
                     {empresa, contrato, ano, mes});
  for (; !rs.eof(); rs.moveNext())
    if (rs["nov_estado"].int64() == 1)
      throw ComprobanteRechazado("Las lecturas del mes ya fueron facturadas");
}

// Readings saved again since the contract was shown change the charges.
void mismosCargos(const std::vector<lumb::Cargo>& ahora, const std::vector<lumb::Cargo>& vistos) {
  bool iguales = ahora.size() == vistos.size();
  for (std::size_t i = 0; iguales && i < ahora.size(); ++i)
    iguales = ahora[i].tomadas == vistos[i].tomadas && ahora[i].total == vistos[i].total;
  if (!iguales)
    throw ComprobanteRechazado(
        "Las lecturas del mes cambiaron; elija de nuevo el contrato para ver sus cargos");
}

// A charge's row as the invoice line keeps it (ven_concepto): its ten
// columns side by side in fixed widths, the numbers right-aligned with their
// leading zeros blank (a zero all blank), then blanks to 500.
std::string textoDelCargo(const lumb::Cargo& c) {
  const auto entero = [](const Decimal& v, int ancho) {
    return records::formatMask(v.abs().truncate(0), "Z(" + std::to_string(ancho) + ")");
  };
  std::string t = records::Text<100>(c.descripcion).str() + records::Text<30>(c.serie).str() +
                  records::Text<10>(c.periodo).str() + entero(Decimal(c.incluidas), 18) +
                  entero(c.anterior, 18) + entero(c.actual, 18) + entero(c.creditos, 6) +
                  entero(Decimal(c.tomadas), 12) +
                  records::formatMask(c.valorCopia.abs(), "Z(5).ZZ") +
                  records::formatMask(c.total.abs(), "Z(11).ZZ");
  return records::Text<500>(t).str();
}

// A charge as the invoice's line of the billing product: the copies taken at
// the copy's value as the row writes them, the row's own total; a charge
// without a copy value is one at its total, one without copies one unit
// stored plus one. Its comment is the charge's description; it names no
// warehouse (the line's default, 0).
grabar::Linea lineaDeCargo(const lumb::Cargo& c, const ProductoContrato& p) {
  const records::Text<500> texto(textoDelCargo(c));
  const auto leido = [&texto](std::size_t desde, std::size_t ancho) {
    const std::string cifra = common::recortar(texto.sub(desde, ancho));
    return Decimal::parse(cifra.starts_with('.') ? "0" + cifra : cifra).value_or(Decimal());
  };
  grabar::Linea l;
  l.cod = p.codigo;
  l.cantidad = leido(201, 12);
  l.valoru = leido(213, 8);
  l.valort = l.baseimp = leido(221, 14);
  if (l.valoru.isZero()) l.valoru = l.valort;
  // The writer stores the copies taken negated, as goods going out; a charge
  // without copies is stored as one unit, plus one.
  if (l.cantidad.isZero()) l.cantidad = Decimal(-1);
  l.codiva = p.codiva;
  l.poriva = p.poriva;
  l.comenta = common::sinBlancosFinales(common::primeros(c.descripcion, 100));
  l.concepto = texto.str();
  return l;
}

// The work rows the tax engine and the lines' taxes read: the capture's
// header and one line per charge, their groups summed.
void lineasDeTrabajo(data::Connection& conn, grabar::Factura& f,
                     const std::vector<lumb::Cargo>& cargos, const ProductoContrato& p) {
  conn.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit, tmp_conc, tmp_suc, tmp_zon, tmp_ven) VALUES (?, 'ven', ?, ?, ?, ?, ?, ?, ?, ?)",
      {f.empresa, f.usuario, f.tipo, textoFecha(f.fecha), f.nit, f.concepto, f.suc, f.zon,
       f.vendedor});
  f.tmpId = static_cast<long long>(conn.lastIdentity());
  std::vector<data::Value> filas;
  for (const lumb::Cargo& c : cargos) {
    grabar::Linea l = lineaDeCargo(c, p);
    for (data::Value v :
         {data::Value(f.tmpId), data::Value(l.cod), data::Value(l.cantidad), data::Value(l.valoru),
          data::Value(l.valort), data::Value(l.codiva), data::Value(l.poriva),
          data::Value(l.comenta), data::Value(l.bod), data::Value(l.baseimp), data::Value(1)})
      filas.push_back(std::move(v));
    f.lineas.push_back(std::move(l));
  }
  // Rows of this save, gone again at its commit: no stock is kept for them,
  // and their groups are summed once, after the one statement.
  conn.insertRows("tmp_detalle_inv",
                  {"tmp_id", "tmp_cod", "tmp_cantidad", "tmp_valoru", "tmp_valort", "tmp_codiva",
                   "tmp_poriva", "tmp_comenta", "tmp_bod", "tmp_baseimp", "tmp_grabacion"},
                  filas);
  conn.execute("CALL sp_totales_grupos_captura(?)", {f.tmpId});
  // One statement gives its rows rising ids in their order.
  data::Recordset rs(conn,
                     "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY "
                     "tmp_id_det",
                     {f.tmpId});
  for (auto& l : f.lineas) {
    if (rs.eof()) throw ComprobanteRechazado("No se guardaron las líneas de la factura");
    l.idTmp = rs[0].int64();
    rs.moveNext();
  }
}

// The concept a contract invoice's voucher line carries by its kind.
std::string conceptoContrato(const std::string& tiplin, const std::string& concepto) {
  static constexpr std::pair<const char*, const char*> kConceptos[] = {
      {"CXC", "CUENTA POR COBRAR"}, {"ST", "SUB TOTAL"},           {"DS", "DESCUENTO"},
      {"IV", "IVA GENERADO"},       {"RF", "RETENCION FTE RENTA"}, {"RR", "AUTORETENCION CREE"},
      {"RA", "AUTORETENCION CREE"}, {"RV", "RENTENCION FTE IVA"},  {"RC", "RETENCION FTE ICA"},
      {"IN", "INVENTARIO"},         {"CS", "COSTO DE VENTA"}};
  for (const auto& [tipo, texto] : kConceptos)
    if (tiplin == tipo) return texto;
  return concepto;
}

// The receivable at the invoice's total as the form shows it, then one line
// per row of the accounting preview with an amount (the subtotal in whole
// pesos), each with the contract invoice's concept of its kind. The line
// counter goes on from the sales lines' loop: the receivable takes one past
// the charges, and each posting the next number.
void cobrar(data::Connection& conn, grabar::Factura& f, const std::string& cxc, int dias,
            const Decimal& total, std::size_t cargos,
            const std::vector<grabar::FilaPrevia>& vista) {
  grabar::Pago pago;
  pago.forma = dias == 0 ? "Contado" : "Crédito";
  pago.cuenta = cxc;
  pago.dias = dias;
  pago.valor = total;
  // The due date by CALCVEN, once; a failure of its query fails the save.
  records::Digits<8> inicio, vence;
  inicio = f.fecha;
  char plazo[8];
  std::snprintf(plazo, sizeof plazo, "%04d", dias % 10000);
  if (auto e = CALCVEN(conexionAdo().texto, inicio, records::Text<4>(plazo), vence)) throw *e;
  pago.vence = static_cast<int>(vence.value());
  f.pagos.push_back(pago);
  f.sinDecimales = true;
  f.asiento = grabar::asientoFacturaViajes(conn, f, vista);
  int orden = static_cast<int>(cargos);
  for (common::LineaComprobante& l : f.asiento) {
    l.concepto = conceptoContrato(l.tipoLinea, l.concepto);
    l.orden = ++orden;
    // A contract invoice's bank rows name no payee.
    if (l.banco) l.banco->beneficiario.clear();
  }
  // The receivable always gets its control document, due with the payment,
  // whatever its account asks for.
  if (!f.asiento.empty() && !f.asiento.front().documento)
    f.asiento.front().documento = common::DocumentoControl{f.tipo, {}, pago.vence};
}

// The invoice as the inventory document kernel writes it: its header, the
// receivable's payment row, its row of the invoice registry and the voucher
// (origin 'lumb', linked to the header); the lines the invoice's save adds.
common::Documento documentoDelContrato(const grabar::Factura& f, const std::string& numero,
                                       const std::string& contrato, const std::string& comentario) {
  return {.empresa = f.empresa,
          .usuario = f.usuario,
          .tipo = f.tipo,
          .numero = numero,
          // A blank number the counter at 0 gave: the kernel moves it to 1.
          .numerar = f.cero == common::CeroDelContador::enBlanco && numero.empty(),
          .numeroLibre = false,
          .numeroEnBlanco = f.cero == common::CeroDelContador::enBlanco && numero.empty(),
          .fecha = f.fecha,
          .nit = f.nit,
          .comenta = comentario,
          .ctrlPropio = true,  // the invoice is its own control document
          .ctrlVence = f.pagos.front().vence,
          .suc = f.suc,
          .otros = {{"cab_zon", f.zon},
                    {"cab_ven", f.vendedor},
                    {"cab_leg_tip", kTipoContrato},
                    {"cab_contrato_lumbrasca", contrato}},
          .laterales = {grabar::filasPagos(f.pagos),
                        grabar::filaRegistroFacturas(f, numero, "ESCRIBIR-FORMA-DEPAG")},
          .asiento = common::AsientoDocumento{.origen = common::origen::kContratos,
                                              .tercero = f.nit,
                                              .concepto = "FACTURA CONTRATO",
                                              .lineas = f.asiento},
          .pasos = {.numero = "SACAR-PROXIMO-COMPRO", .cabeza = "ESCRIBIR-CABEZA"}};
}

// Each equipment row of the charges grid: its machine's last reading is the
// row's current counter, and the serial's readings of the period are billed.
// The first row of copies or of a value ends the rows read, whatever follows.
void marcarLecturas(data::Connection& conn, const forms::Grid& eq, std::uint32_t empresa,
                    const std::string& contrato, int ano, int mes, std::string& paso) {
  for (int r = 1; r < eq.rows(); ++r) {
    const std::string descripcion = common::primeros(eq.textMatrix(r, 0), 100);
    if (descripcion.starts_with("COPIAS") || descripcion.starts_with("VALOR")) break;
    const std::string serie =
        records::Text<30>(common::primeros(eq.textMatrix(r, 1), 30)).trimmed();
    const long long contador = eq.value(r, 5).truncate(0).toInt64() % 100'000'000'000'000LL;
    paso = "ACTUALIZA CONTADORES";
    conn.execute(
        "UPDATE mae_lumb_contratos_lineas SET lcto_ultima_lectura = ? WHERE empresa = ? AND "
        "cto_num = ? AND lcto_serie = ?",
        {contador, empresa, contrato, serie});
    paso = "MARCA NOVEDADES";
    conn.execute(
        "UPDATE mae_lumb_contratos_novedades SET nov_estado = 1 WHERE empresa = ? AND "
        "cto_num = ? AND nov_serie = ? AND nov_ano = ? AND nov_mes = ?",
        {empresa, contrato, serie, ano, mes});
  }
}

}  // namespace

bool FRMMAELUMBFAC1::ACTUALIZAR_TABLAS() {
  if (!cargosCaben(cargos_)) {
    msgBox("El valor excede el tamaño permitido", kTitulo, mb::kCritical);
    return false;
  }
  const Date dia = get<DatePicker>("DTPFecha").date();
  grabar::Factura f;
  f.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  f.tipo = records::Text<5>(combo("CboCom").text()).trimmed();
  f.numerar = true;
  f.cero = common::CeroDelContador::enBlanco;
  f.fecha = dia.year * 10000 + dia.month * 100 + dia.day;
  f.nit = nit_;
  f.suc = records::Text<5>(text("TxtSuc").text()).trimmed();
  sucFactura_ = f.suc;
  f.zon = zona_;
  f.vendedor = vendedor_;
  f.usuario = linkageUsuario().usuario.trimmed();
  f.concepto = "FACTURA CONTRATO " + contrato_ + " " + periodo_;
  f.electronica.nitEmpresa = fe::numeroNit(linkageOtrosEmpresa().nit.trimmed());
  const records::Text<129> prod(combo("CboProd").text());
  const ProductoContrato producto{
      .codigo = records::Text<20>(prod.sub(1, 20)).trimmed(),
      .codiva = records::Text<2>(prod.sub(128, 2)).trimmed(),
      .poriva = Decimal::parse(records::Text<6>(prod.sub(120, 6)).trimmed())
                    .value_or(Decimal())
                    .truncate(2),
      .cxc = records::Text<20>(combo("CboCxC").text()).trimmed()};

  // The voucher's postings as the preview grid holds them.
  std::vector<grabar::FilaPrevia> vista;
  const auto& contab = grid("VsFlexContab");
  for (int r = 0; r < contab.rows(); ++r)
    vista.push_back({common::primeros(contab.textMatrix(r, 0), 20), contab.textMatrix(r, 1),
                     contab.value(r, 2), contab.value(r, 4), contab.value(r, 5)});
  std::string contexto;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      contexto = "SACAR-CONFIG-COMPROB";
      leerComprobante(conexion_, f);
      contexto = "LEER-CLIENTE";
      grabar::leerCliente(conexion_, f,
                          "El cliente del contrato no existe en el maestro de terceros");
      contexto = "LEER-NOVEDADES";
      bloquearMes(conexion_, f.empresa, contrato_, ano_, mes_);
      mismosCargos(lumb::cargos(datos_, leerEquipos(), periodo_), cargos_);
      contexto = "CREAR-TEMPORAL";
      lineasDeTrabajo(conexion_, f, cargos_, producto);
      contexto = "CONTABILIZAR-FORMA-D";
      cobrar(conexion_, f, producto.cxc, diasCredito_, text("TxtTotal").value().abs().truncate(2),
             cargos_.size(), vista);
      // The number before the header: the voucher's bank rows are named
      // after it (its control documents the kernel names).
      contexto = "SACAR-PROXIMO-COMPRO";
      const std::string numero = grabar::numeroFactura(tx, f);
      for (auto& l : f.asiento)
        if (l.banco && l.banco->numero.empty()) l.banco->numero = numero;
      common::Documento doc =
          documentoDelContrato(f, numero, contrato_, comentarioCopias(datos_, cargos_));
      const grabar::DestinoLineas destino{.empresa = f.empresa,
                                          .ano = dia.year,
                                          .tmpId = f.tmpId,
                                          .columnas = grabar::kColumnasContrato};
      const std::uint32_t cabId =
          grabar::grabarFacturaConLineas(tx, destino, f.lineas, doc, contexto).cabId;
      marcarLecturas(conexion_, grid("VSFLEXEQ"), f.empresa, contrato_,
                     static_cast<int>(text("TXTANO").value().abs().truncate(0).toInt64() % 10000),
                     combo("CboMes").listIndex() + 1, contexto);
      registro_ = grabar::cerrarFactura(conexion_, f, cabId, contexto);
      electronica_ = f.electronica.electronica;
      tipoGrabado_ = f.tipo;
      numeroGrabado_ = numero;
      cabGrabado_ = cabId;
      fechaGrabada_ = f.fecha;
    });
  } catch (const ComprobanteRechazado& e) {
    msgBox(e.what(), kTitulo, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    common::reportDbError(contexto, e);
    return false;
  }
  return true;
}

}  // namespace teskal::sales
