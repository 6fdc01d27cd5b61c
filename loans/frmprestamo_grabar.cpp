// FRMPRESTAMO: the save and the posting, one unit of work. The debtor and
// co-debtors (through the common third-party writer, with their links), the
// header, the guarantee, the instalments written again, and the voucher of
// the credit (type CRED, numbered as the credit) in place of the earlier one.
// A refusal or a failure rolls all of it back; the form keeps what was typed.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/grabar_tercero.h"
#include "common/list_items.h"
#include "common/session_records.h"
#include "loans/frmprestamo.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloSalvar = "SALVAR : Mensaje";
constexpr const char* kTituloValida = "TeskalERP - Valida información";
constexpr unsigned kVinculoDeudor = 22;
constexpr unsigned kVinculoCodeudor = 23;
constexpr const char* kEstadosCredito[][2] = {{"A", "Activo"},    {"N", "Anulado"},
                                              {"C", "Castigado"}, {"B", "Abogado"},
                                              {"R", "Retirado"},  {"P", "Pagado"}};

// A refusal found inside the unit of work, after it read the stored credit.
class CreditoRechazado : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string sinBlancos(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// yyyymmdd of a "yyyy/mm/dd" text; 0 when it is none.
int fechaEntera(const std::string& t) {
  if (t.size() < 10) return 0;
  const std::string d = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  return d.find_first_not_of("0123456789") == std::string::npos ? std::stoi(d) : 0;
}

std::string tresCifras(long long n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03lld", n % 1000);
  return buf;
}

}  // namespace

void FRMPRESTAMO::CMD_SALVAR1_Click() {
  const std::int64_t deudor = text("TXT-NIT").value().truncate(0).toInt64();
  if (deudor <= 0) {
    msgBox("El Número de Identificación debe ser Diferente de 0", kTituloSalvar, mb::kExclamation);
    text("TXT-NIT").setFocus();
    return;
  }
  std::string estado;
  for (const auto& e : kEstadosCredito)
    if (combo("CBO-ESTADO").text() == e[1]) estado = e[0];
  auto rehusar = [this](const char* m) { msgBox(m, kTituloValida, mb::kExclamation); };
  if (estado.empty()) return rehusar("Debe seleccionar el estado del crédito");
  if (!calculado_ || grid("TABCUOTAS").rows() < 2)
    return rehusar("Debe calcular las cuotas antes de grabar");
  if (*calculado_ != datosCalculo())
    return rehusar("Los datos del crédito cambiaron; calcule las cuotas nuevamente");
  const auto& familia = combo("CBO-TIPOGAR");
  const std::string cuentaIngreso =
      familia.listIndex() < 0 ? std::string() : sinBlancos(posiciones(familia.text(), 100, 20));
  if (sinBlancos(cuentaCxc_.str()).empty()) return rehusar("No se encontró la cuenta de cartera");
  if (sinBlancos(cuentaAntic_.str()).empty())
    return rehusar("No se encontró la cuenta de anticipos");
  if (cuentaIngreso.empty()) return rehusar("No se encontró la cuenta de ingresos de la familia");

  const std::string usuario = linkageUsuario().usuario.trimmed();
  auto lista = [this](const std::string& c, std::size_t pos1, std::size_t len) {
    const auto& l = combo(c);
    return l.listIndex() < 0 ? std::string() : sinBlancos(posiciones(l.text(), pos1, len));
  };
  // The debtor from its page; the co-debtors from the grid's rows.
  common::TerceroCapturado titular;
  titular.nit = static_cast<std::uint64_t>(deudor);
  titular.clase = lista("CBO-TIPO", 1, 2);
  titular.apellido1 = text("TXT-1AP").text();
  titular.apellido2 = text("TXT-2AP").text();
  titular.nombre1 = text("TXT-1N").text();
  titular.nombre2 = text("TXT-2N").text();
  titular.pais = lista("CBO-PAISR", 60, 3);
  titular.depto = lista("CBO-DEPR", 60, 2);
  titular.muni = lista("CBO-MUNR", 60, 3);
  titular.dir = text("TXT-DIR").text();
  titular.tel = text("TXT-TEL").text();
  titular.tel2 = text("TXT-TEL2").text();
  titular.email = text("TXT-EMAIL").text();
  if (!text("TXT-FECNAC").value().isZero()) titular.fecnac = text("TXT-FECNAC").displayText();
  std::vector<common::TerceroCapturado> codeudores;
  std::uint64_t idsCodeudor[3] = {0, 0, 0};
  const auto& gc = grid("TABCODEUDORES");
  for (int r = 1; r <= 3 && r < gc.rows(); ++r) {
    common::TerceroCapturado t;
    t.nit = static_cast<std::uint64_t>(gc.value(r, 2).abs().truncate(0).toInt64());
    idsCodeudor[r - 1] = t.nit;
    t.apellido1 = gc.textMatrix(r, 3);
    if (t.nit == 0 || sinBlancos(t.apellido1).empty()) continue;
    t.clase = gc.textMatrix(r, 1);
    t.apellido2 = gc.textMatrix(r, 4);
    t.nombre1 = gc.textMatrix(r, 5);
    t.nombre2 = gc.textMatrix(r, 6);
    t.pais = gc.textMatrix(r, 7);
    t.depto = gc.textMatrix(r, 8);
    t.muni = gc.textMatrix(r, 9);
    t.dir = gc.textMatrix(r, 10);
    t.tel = gc.textMatrix(r, 11);
    t.tel2 = gc.textMatrix(r, 12);
    t.email = gc.textMatrix(r, 13);
    t.fecnac = gc.textMatrix(r, 14);
    codeudores.push_back(std::move(t));
  }
  const std::string politica = lista("CBO-INVER", 200, 18);
  const std::uint64_t accionista =
      politica.find_first_not_of("0123456789") == std::string::npos && !politica.empty()
          ? std::stoull(politica)
          : 0;
  auto entero = [this](const char* caja) {
    return text(caja).value().abs().truncate(0).toInt64() % 100000000000000LL;
  };
  const Calculo calc = *calculado_;
  const std::uint64_t numeroMostrado = idCredito_;
  const auto garantia = static_cast<std::uint64_t>(entero("TXT-GARID"));
  const auto& gq = grid("TABCUOTAS");

  std::uint64_t numero = 0;
  std::uint32_t ctbid = 0;
  std::string metodo = "ALMACENAR DEUDOR";
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      numero = numeroMostrado;
      metodo = "ALMACENAR DEUDOR";
      common::grabarTercero(tx, titular, kVinculoDeudor, usuario);
      metodo = "ALMACENAR CODEUDOR";
      for (const auto& t : codeudores) common::grabarTercero(tx, t, kVinculoCodeudor, usuario);

      metodo = "ALMACENAR CAB-CREDIT";
      const data::Value cabecera[] = {estado,
                                      titular.nit,
                                      idsCodeudor[0],
                                      idsCodeudor[1],
                                      idsCodeudor[2],
                                      accionista,
                                      entero("TXT-VALOR1"),
                                      entero("TXT-GASMAT"),
                                      entero("TXT-CTAINI"),
                                      entero("TXT-OTROS"),
                                      calc.valor,
                                      calc.fecha,
                                      calc.cuotas,
                                      calc.tasa,
                                      text("TXT-MORA").value().truncate(3)};
      std::vector<data::Value> valores(std::begin(cabecera), std::end(cabecera));
      common::ComprobantePosteado anterior{};
      if (numero == 0) {
        valores.insert(valores.begin(), data::Value(empresa_));
        valores.emplace_back(usuario);
        conexion_.execute(
            "INSERT INTO cred_creditos_cab (empresa, cred_estado, cred_deudor, cred_codeudor1, "
            "cred_codeudor2, cred_codeudor3, cred_accionista, cred_valor, cred_gastos, cred_ci, "
            "cred_valotros, cred_valcred, cred_fecha, cred_cuotas, cred_tasa, cred_mora, "
            "cred_user) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            valores);
        numero = conexion_.lastIdentity();
      } else {
        data::Recordset rs(conexion_,
                           "SELECT cred_fecha, cred_ctbid FROM cred_creditos_cab "
                           "WHERE empresa = ? AND id1 = ? FOR UPDATE",
                           {empresa_, numero});
        if (rs.eof()) throw CreditoRechazado("El crédito ya no existe");
        anterior = {empresa_, fechaEntera(rs["cred_fecha"].str()) / 10000,
                    static_cast<std::uint32_t>(rs["cred_ctbid"].int64())};
        rs.close();
        valores.emplace_back(empresa_);
        valores.emplace_back(numero);
        conexion_.execute(
            "UPDATE cred_creditos_cab SET cred_estado = ?, cred_deudor = ?, cred_codeudor1 = ?, "
            "cred_codeudor2 = ?, cred_codeudor3 = ?, cred_accionista = ?, cred_valor = ?, "
            "cred_gastos = ?, cred_ci = ?, cred_valotros = ?, cred_valcred = ?, cred_fecha = ?, "
            "cred_cuotas = ?, cred_tasa = ?, cred_mora = ? WHERE empresa = ? AND id1 = ?",
            valores);
      }

      metodo = "Almacena Garantías";
      const data::Value gar[] = {lista("CBO-TIPOGAR", 1, 20),
                                 lista("CBO-MARCA", 1, 20),
                                 sinBlancos(text("TXT-LINEA").text()),
                                 sinBlancos(text("TXT-SERIE").text()),
                                 sinBlancos(text("TXT-MOTOR").text()),
                                 sinBlancos(text("TXT-CHASIS").text()),
                                 sinBlancos(text("TXT-COLOR").text()),
                                 entero("TXT-ANO") % 10000,
                                 sinBlancos(text("TXT-PLACA").text()),
                                 sinBlancos(text("TXT-PROV").text()),
                                 numero};
      std::vector<data::Value> vg(std::begin(gar), std::end(gar));
      bool garantiaGuardada = false;
      if (garantia != 0) {
        data::Recordset rs(conexion_,
                           "SELECT id1 FROM cred_creditos_gar WHERE id1 = ? AND cred_id = ? "
                           "FOR UPDATE",
                           {garantia, numero});
        garantiaGuardada = !rs.eof();
      }
      if (garantiaGuardada) {
        vg.emplace_back(garantia);
        conexion_.execute(
            "UPDATE cred_creditos_gar SET gar_prod = ?, gar_marca = ?, gar_linea = ?, "
            "gar_serie = ?, gar_motor = ?, gar_chasis = ?, gar_color = ?, gar_anom = ?, "
            "gar_placa = ?, gar_proveedor = ? WHERE cred_id = ? AND id1 = ?",
            vg);
      } else {
        conexion_.execute(
            "INSERT INTO cred_creditos_gar (gar_prod, gar_marca, gar_linea, gar_serie, "
            "gar_motor, gar_chasis, gar_color, gar_anom, gar_placa, gar_proveedor, cred_id) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            vg);
      }

      metodo = "Almacenar Cuota Créd";
      conexion_.execute("DELETE FROM cred_creditos_det WHERE cred_id = ?", {numero});
      std::vector<data::Value> cuotas;
      common::Comprobante v;
      v.empresa = empresa_;
      v.origen = "cred";
      v.origenId = numero;
      v.tipo = "CRED";
      v.numero = std::to_string(numero);
      v.fecha = fechaEntera(calc.fecha);
      v.usuario = usuario;
      v.tercero = titular.nit;
      v.concepto = "CAUSA CREDITO OTORGADO";
      const std::string credito = v.numero.substr(0, 10);
      Decimal capital, interes;
      common::DocumentoControl ultimo;
      for (int r = 1; r < gq.rows(); ++r) {
        const data::Value fila[] = {numero,
                                    gq.value(r, 0).toInt64(),
                                    gq.value(r, 1).toInt64(),
                                    gq.textMatrix(r, 2),
                                    gq.value(r, 3).toInt64(),
                                    gq.value(r, 4).toInt64(),
                                    gq.value(r, 5).toInt64(),
                                    gq.value(r, 6).toInt64(),
                                    gq.value(r, 7).toInt64(),
                                    gq.value(r, 8).toInt64(),
                                    gq.value(r, 9).toInt64()};
        cuotas.insert(cuotas.end(), std::begin(fila), std::end(fila));
        const std::string cuota = tresCifras(gq.value(r, 0).toInt64());
        ultimo = {"CRED", credito + "-" + cuota, fechaEntera(gq.textMatrix(r, 2))};
        common::LineaComprobante l;
        l.cuenta = sinBlancos(cuentaCxc_.str());
        l.tercero = titular.nit;
        l.concepto = "CUOTA " + cuota + " DEL PRESTAMO " + credito;
        l.debito = gq.value(r, 1).truncate(2);
        l.documento = ultimo;
        v.lineas.push_back(std::move(l));
        capital += gq.value(r, 4).truncate(2);
        interes += gq.value(r, 5).truncate(2);
      }
      conexion_.insertRows(
          "cred_creditos_det",
          {"cred_id", "cred_cuota", "cred_valcta", "cred_feccta", "cred_sa", "cred_cap", "cred_int",
           "cred_sf", "cred_acucap", "cred_acuint", "cred_acupag"},
          cuotas);

      metodo = "CONTABILIZAR-CUOTAS";
      if (anterior.id != 0 && anterior.ano > 0) common::borrarComprobante(tx, anterior);
      // The capital is owed to the policy's shareholders, each by its share
      // (the policy's id is no third party); the last one takes the cents.
      struct Socio {
        std::uint64_t nit;
        Decimal por;
      };
      std::vector<Socio> socios;
      Decimal totalPor;
      {
        data::Recordset rs(conexion_,
                           "SELECT d.pol_nit, d.pol_por FROM cred_pol_det d JOIN cred_pol_cab c ON "
                           "c.pol_id = d.pol_id WHERE c.empresa = ? AND d.pol_id = ? AND "
                           "d.pol_por > 0 ORDER BY d.pol_did",
                           {empresa_, accionista});
        for (; !rs.eof(); rs.moveNext()) {
          socios.push_back(
              {static_cast<std::uint64_t>(rs["pol_nit"].int64()), rs["pol_por"].decimal()});
          totalPor += socios.back().por;
        }
      }
      if (socios.empty())
        throw CreditoRechazado("La política de inversionistas elegida no tiene accionistas");
      Decimal repartido;
      for (std::size_t i = 0; i < socios.size(); ++i) {
        common::LineaComprobante cap;
        cap.cuenta = sinBlancos(cuentaAntic_.str());
        cap.tercero = socios[i].nit;
        cap.concepto = "CAPITAL DEL CREDITO " + credito;
        cap.credito = i + 1 == socios.size() ? capital - repartido
                                             : capital.mul(socios[i].por, 6).div(totalPor, 2);
        repartido += cap.credito;
        cap.documento = ultimo;
        v.lineas.push_back(std::move(cap));
      }
      if (!interes.isZero()) {
        common::LineaComprobante in;
        in.cuenta = cuentaIngreso;
        in.tercero = titular.nit;
        in.concepto = "INTERESES DEL CREDITO " + credito;
        in.credito = interes;
        v.lineas.push_back(std::move(in));
      }
      ctbid = common::grabarComprobante(tx, v).id;
      conexion_.execute("UPDATE cred_creditos_cab SET cred_ctbid = ? WHERE empresa = ? AND id1 = ?",
                        {ctbid, empresa_, numero});
    });
  } catch (const CreditoRechazado& e) {
    msgBox(e.what(), kTituloValida, mb::kCritical);
    return;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloValida, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    reportar(metodo, e);
    return;
  }
  idCredito_ = numero;
  text("TXT-NUMID").setText(std::to_string(numero));
  text("TXT-CTBID").setValue(Decimal(ctbid));
  msgBox("El registro se ha guardado y contabilizado con éxito", "Teskal - Valida Comando",
         mb::kInformation);
  close();
}

}  // namespace teskal::loans
