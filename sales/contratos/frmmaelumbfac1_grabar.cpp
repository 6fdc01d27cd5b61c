// The contract invoice written as a sales invoice in one transaction: through
// the inventory document kernel its header, payment row, lines with their
// taxes from the work rows and voucher; then the invoice registry, the
// month's readings marked billed and, for an electronic range, the invoice's
// electronic record. Nothing stays when any step fails.
#include <chrono>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/origenes.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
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

int masDias(int fecha, int dias) {
  using namespace std::chrono;
  const sys_days d =
      year_month_day{year{fecha / 10000}, month{static_cast<unsigned>(fecha / 100 % 100)},
                     day{static_cast<unsigned>(fecha % 100)}};
  const year_month_day v{d + days{dias}};
  return static_cast<int>(v.year()) * 10000 + static_cast<int>(unsigned(v.month())) * 100 +
         static_cast<int>(unsigned(v.day()));
}

// What the customer owes by the tax engine's posting totals: what they credit
// less what they debit.
Decimal totalDelMotor(data::Connection& conn, const grabar::Factura& f) {
  static const char* const kDebitos[] = {
      "Descuento",     "Retención Renta", "Aticipo Renta Art365",
      "Retención IVA", "Retención ICA",   "Causa Costo de Ventas"};
  Decimal total;
  data::Recordset rs(conn, "CALL sp_totales_tmpven(?, ?, ?, 'V', 'C', ?, ?, ?)",
                     {f.empresa, f.fecha / 10000, f.tmpId, f.agente, f.sinTope, f.ica});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string tipo = rs["tmp_tipotot"].str();
    const Decimal valor = rs["tmp_valor"].decimal().abs();
    bool debito = false;
    for (const char* d : kDebitos) debito = debito || tipo == d;
    total += debito ? -valor : valor;
  }
  return total.truncate(2);
}

}  // namespace

bool FRMMAELUMBFAC1::ACTUALIZAR_TABLAS() {
  const Date dia = get<DatePicker>("DTPFecha").date();
  const int fecha = dia.year * 10000 + dia.month * 100 + dia.day;
  const int ano = dia.year;
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string tipo = records::Text<5>(combo("CboCom").text()).trimmed();
  const records::Text<129> prod(combo("CboProd").text());
  const std::string producto = records::Text<20>(prod.sub(1, 20)).trimmed();
  const std::string codiva = records::Text<2>(prod.sub(128, 2)).trimmed();
  const Decimal poriva =
      Decimal::parse(records::Text<6>(prod.sub(120, 6)).trimmed()).value_or(Decimal()).truncate(2);
  const std::string cxc = records::Text<20>(combo("CboCxC").text()).trimmed();
  const std::string suc = records::Text<5>(text("TxtSuc").text()).trimmed();
  const std::string usuario = linkageUsuario().usuario.trimmed();

  // The stored columns' sizes: copies of 12 digits, amounts of 14 integer ones.
  const Decimal maxCopias = Decimal::fromString("999999999999");
  const Decimal maxValor = Decimal::fromString("99999999999999.99");
  for (const lumb::Cargo& c : cargos_)
    if (Decimal(c.tomadas) > maxCopias || c.total.abs() > maxValor) {
      msgBox("El valor excede el tamaño permitido", kTitulo, mb::kCritical);
      return false;
    }
  if (lumb::subtotal(cargos_) > maxValor) {
    msgBox("El valor excede el tamaño permitido", kTitulo, mb::kCritical);
    return false;
  }

  std::string contexto;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      contexto = "SACAR-CONFIG-COMPROB";
      grabar::Factura f;
      bool electronica = false;
      {
        data::Recordset rs(conexion_,
                           "SELECT com_fe_cltec, com_fac_ini, com_fac_fin, com_fac_ven FROM "
                           "mae_comprobantes WHERE empresa = ? AND com_cod = ? AND com_fac = 1",
                           {empresa, tipo});
        if (rs.eof()) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
        // A type with a technical key is an electronic range: the record is
        // made here and the document handed off after the commit.
        electronica = !records::Text<100>(rs["com_fe_cltec"].str()).isBlank();
        f.resolIni = rs["com_fac_ini"].isNull() ? 0 : rs["com_fac_ini"].int64();
        f.resolFin = rs["com_fac_fin"].isNull() ? 0 : rs["com_fac_fin"].int64();
        f.resolVence = rs["com_fac_ven"].isNull() ? 0 : static_cast<int>(rs["com_fac_ven"].int64());
      }
      contexto = "LEER-CLIENTE";
      f.empresa = empresa;
      f.tipo = tipo;
      f.fecha = fecha;
      f.nit = nit_;
      f.suc = suc;
      f.zon = zona_;
      f.vendedor = vendedor_;
      f.usuario = usuario;
      f.concepto = "FACTURA CONTRATO " + contrato_ + " " + periodo_;
      // Billed on copies, the invoice tells the copies its machines took in
      // the month; otherwise it carries no comment.
      std::string comentario;
      if (datos_.copiado) {
        long long copias = 0;
        for (const lumb::Cargo& c : cargos_)
          if (!c.descripcion.starts_with("COPIAS") && !c.descripcion.starts_with("VALOR"))
            copias += c.tomadas;
        comentario = "TOTAL COPIADO ==> " + records::formatMask(Decimal(copias), "ZZZ,ZZZ,ZZZ,ZZ9");
      }
      {
        data::Recordset rs(conexion_,
                           "SELECT TER_NOMBRE, TER_AGENTE_RETENEDOR, TER_RF_NOTOPE, "
                           "TER_RESPONSABLE_ICA FROM vterceros WHERE TER_NIT = ?",
                           {nit_});
        if (rs.eof() || nit_ == 0)
          throw ComprobanteRechazado("El cliente del contrato no existe en el maestro de terceros");
        f.nombreCliente = rs["TER_NOMBRE"].str();
        f.agente = static_cast<int>(rs["TER_AGENTE_RETENEDOR"].int64());
        f.sinTope = static_cast<int>(rs["TER_RF_NOTOPE"].int64());
        f.ica = static_cast<int>(rs["TER_RESPONSABLE_ICA"].int64());
      }

      // The contract and its month locked: a second billing of it waits here
      // and then finds the readings billed.
      contexto = "LEER-NOVEDADES";
      {
        data::Recordset rs(conexion_,
                           "SELECT cto_num FROM mae_lumb_contratos WHERE empresa = ? AND "
                           "cto_num = ? FOR UPDATE",
                           {empresa, contrato_});
        if (rs.eof()) throw ComprobanteRechazado("El contrato ya no existe");
      }
      {
        data::Recordset rs(conexion_,
                           "SELECT nov_estado FROM mae_lumb_contratos_novedades WHERE empresa = ? "
                           "AND cto_num = ? AND nov_ano = ? AND nov_mes = ? FOR UPDATE",
                           {empresa, contrato_, ano_, mes_});
        for (; !rs.eof(); rs.moveNext())
          if (rs["nov_estado"].int64() == 1)
            throw ComprobanteRechazado("Las lecturas del mes ya fueron facturadas");
      }
      // Readings saved again since the contract was shown change the charges.
      {
        const auto ahora = lumb::cargos(datos_, leerEquipos(), periodo_);
        bool iguales = ahora.size() == cargos_.size();
        for (std::size_t i = 0; iguales && i < ahora.size(); ++i)
          iguales = ahora[i].tomadas == cargos_[i].tomadas && ahora[i].total == cargos_[i].total;
        if (!iguales)
          throw ComprobanteRechazado(
              "Las lecturas del mes cambiaron; elija de nuevo el contrato para ver sus cargos");
      }

      // The work rows the tax engine and the lines' taxes read.
      contexto = "CREAR-TEMPORAL";
      conexion_.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
          "tmp_nit, tmp_conc, tmp_suc, tmp_zon, tmp_ven) VALUES (?, 'ven', ?, ?, ?, ?, ?, ?, ?, ?)",
          {empresa, usuario, tipo, textoFecha(fecha), nit_, f.concepto, suc, zona_, vendedor_});
      f.tmpId = static_cast<long long>(conexion_.lastIdentity());
      int bodega = 0;
      {
        data::Recordset rs(conexion_, "SELECT bod FROM empresas WHERE cod = ?", {empresa});
        if (!rs.eof()) bodega = static_cast<int>(rs["bod"].int64());
      }
      std::vector<data::Value> filas;
      for (const lumb::Cargo& c : cargos_) {
        grabar::Linea l;
        l.cod = producto;
        l.bod = bodega;
        l.cantidad = Decimal(1);
        l.valoru = l.valort = l.baseimp = c.total.truncate(2);
        l.codiva = codiva;
        l.poriva = poriva;
        l.comenta = common::primeros(c.descripcion + (c.serie.empty() ? "" : " SERIE " + c.serie) +
                                         (c.periodo.empty() ? "" : " " + c.periodo) +
                                         (c.tomadas ? " COPIAS " + std::to_string(c.tomadas) : ""),
                                     250);
        for (data::Value v : {data::Value(f.tmpId), data::Value(l.cod), data::Value(l.cantidad),
                              data::Value(l.valoru), data::Value(l.valort), data::Value(l.codiva),
                              data::Value(l.poriva), data::Value(l.comenta), data::Value(l.bod),
                              data::Value(l.baseimp), data::Value(1)})
          filas.push_back(std::move(v));
        f.lineas.push_back(std::move(l));
      }
      // Rows of this save, gone again at its commit: no stock is kept for
      // them, and their groups are summed once, after the one statement.
      conexion_.insertRows(
          "tmp_detalle_inv",
          {"tmp_id", "tmp_cod", "tmp_cantidad", "tmp_valoru", "tmp_valort", "tmp_codiva",
           "tmp_poriva", "tmp_comenta", "tmp_bod", "tmp_baseimp", "tmp_grabacion"},
          filas);
      conexion_.execute("CALL sp_totales_grupos_captura(?)", {f.tmpId});
      // One statement gives its rows rising ids in their order.
      {
        data::Recordset rs(conexion_,
                           "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY "
                           "tmp_id_det",
                           {f.tmpId});
        for (auto& l : f.lineas) {
          if (rs.eof()) throw ComprobanteRechazado("No se guardaron las líneas de la factura");
          l.idTmp = rs[0].int64();
          rs.moveNext();
        }
      }

      // The receivable at the engine's total, then the engine's postings.
      contexto = "CONTABILIZAR-FORMA-D";
      const int vence = masDias(fecha, diasCredito_);
      grabar::Pago pago;
      pago.forma = "Crédito";
      pago.cuenta = cxc;
      pago.dias = diasCredito_;
      pago.valor = totalDelMotor(conexion_, f);
      pago.vence = vence;
      f.pagos.push_back(pago);
      f.asiento = grabar::asientoFactura(conexion_, f);

      // The number before the header: the resolution's range and expiry are
      // checked on it, and the voucher's bank rows are named after it (its
      // control documents the kernel names).
      contexto = "NUMERAR-FACTURA";
      const std::string numero = common::numerarDocumento(tx, empresa, tipo, {}, true, false, ano);
      if (const std::string falla = grabar::revisarNumero(conexion_, f, numero); !falla.empty())
        throw ComprobanteRechazado(falla);
      for (auto& l : f.asiento)
        if (l.banco && l.banco->numero.empty()) l.banco->numero = numero;

      // The invoice through the inventory document kernel: its header, the
      // lines with their taxes, the receivable's payment row and the voucher
      // (origin 'ven', linked to the header).
      common::Documento doc{
          .empresa = empresa,
          .usuario = usuario,
          .tipo = tipo,
          .numero = numero,
          .numeroLibre = false,
          .fecha = fecha,
          .nit = nit_,
          .comenta = comentario,
          .ctrlVence = vence,
          .suc = suc,
          .otros = {{"cab_zon", zona_},
                    {"cab_ven", vendedor_},
                    {"cab_leg_tip", kTipoContrato},
                    {"cab_contrato_lumbrasca", contrato_}},
          .laterales = {{.tabla = "movinv_fpg_YYYY",
                         .paso = "ESCRIBIR-FORMA-DEPAG",
                         .filas = {{.campos = {{"fpg_fpago", pago.forma},
                                               {"fpg_puc", pago.cuenta},
                                               {"fpg_tipo", ""},
                                               {"fpg_dias", pago.dias},
                                               {"fpg_valor", pago.valor},
                                               {"fpg_descr", ""},
                                               {"fpg_fecchq", textoFecha(vence)}}}}},
                        {.tabla = "movinv_rel_facturas",
                         .paso = "ESCRIBIR-FORMA-DEPAG",
                         .filas = {{.campos = {{"empresa", empresa},
                                               {"tfac", tipo},
                                               {"nfac", numero},
                                               {"fac_fec", textoFecha(fecha)},
                                               {"fac_zona", zona_},
                                               {"fac_vendedor", vendedor_},
                                               {"fac_suc", suc},
                                               {"fac_cen", ""},
                                               {"fac_proy", ""}}}}}},
          .asiento = common::AsientoDocumento{.origen = common::origen::kVentas,
                                              .tercero = nit_,
                                              .concepto = "FACTURA CONTRATO",
                                              .lineas = f.asiento},
          .pasos = {.numero = "NUMERAR-FACTURA", .cabeza = "ACTUALIZAR-CABECERA-"}};
      const grabar::DestinoLineas destino{.empresa = empresa, .ano = ano, .tmpId = f.tmpId};
      grabar::lineasDelDocumento(conexion_, destino, f.lineas, doc);
      const common::DocumentoGrabado hecho = grabar::grabarDocumentoVenta(tx, doc, contexto);
      const std::uint32_t cabId = hecho.cabId;
      grabar::impuestosDeLineas(conexion_, destino, cabId, f.lineas, hecho.lineas, contexto);

      // The month's readings billed, and each machine's last reading kept.
      contexto = "ACTUALIZA-LECTURAS";
      conexion_.execute(
          "UPDATE mae_lumb_contratos_lineas l JOIN mae_lumb_contratos_novedades n ON "
          "n.empresa = l.empresa AND n.cto_num = l.cto_num AND n.nov_ano = ? AND n.nov_mes = ? "
          "AND n.nov_estado = 0 AND n.nov_equipo = LEFT(TRIM(TRAILING ' ' FROM l.lcto_equipo), "
          "20) AND n.nov_serie = LEFT(TRIM(TRAILING ' ' FROM l.lcto_serie), 30) SET "
          "l.lcto_ultima_lectura = CAST(TRUNCATE(n.nov_contador_act, 0) AS CHAR) WHERE "
          "l.empresa = ? AND l.cto_num = ?",
          {ano_, mes_, empresa, contrato_});
      conexion_.execute(
          "UPDATE mae_lumb_contratos_novedades SET nov_estado = 1 WHERE empresa = ? AND "
          "cto_num = ? AND nov_ano = ? AND nov_mes = ? AND nov_estado = 0",
          {empresa, contrato_, ano_, mes_});
      fe::Registro registro;
      if (electronica)
        registro = fe::crearRegistro(conexion_, empresa, tipo,
                                     fe::numeroNit(linkageOtrosEmpresa().nit.trimmed()), ano, cabId,
                                     contexto, {});
      contexto = "ELIMINAR-TEMPORAL";
      conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
      electronica_ = electronica;
      registro_ = registro;
      tipoGrabado_ = tipo;
      numeroGrabado_ = numero;
      cabGrabado_ = cabId;
      fechaGrabada_ = fecha;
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
