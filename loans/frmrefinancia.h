#pragma once
// FRMREFINANCIA, "Refinanciación de Créditos": the open instalment documents
// of one credit (FRMREFINANCIA-LINKAGE-ENTRADA) turned, less a payment to
// capital, into a new schedule, stored in cred_creditos_cabr/_detr and posted
// as one voucher that reverses the old documents and charges the new
// instalments. FRMCRED calls it by name and waits; it returns nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::common {
struct Comprobante;
}

namespace teskal::loans {

class FRMREFINANCIA : public forms::Form {
 public:
  FRMREFINANCIA();

  // The schedule call, 75 characters: the amount (17: a sign place, 13
  // integer places and 2 decimals, cut), the count (5), the rate (7,
  // "ZZ9.999", cut) and 'yyyy/mm/dd'.
  static std::string llamadaCuotas(const Decimal& valor, long long cuotas, const Decimal& tasa,
                                   const std::string& fecha);

  // One instalment of the schedule, as the grid and the tables hold it.
  struct Cuota {
    long long numero = 0;
    Decimal valor, saldoAnterior, capital, interes, saldoFinal, acumCapital, acumInteres, acumPagos;
    std::string fecha;
  };

 private:
  // A listed document as the posting reverses it.
  struct Documento {
    std::string cuenta, tipo, numero;
    int vence = 0;  // yyyymmdd
    Decimal saldo;
    // As the grid shows it.
    std::string emision, venceTexto, sucursal, centro, proyecto, naturaleza;
    long long dias = 0;
    bool operator==(const Documento& o) const {
      return cuenta == o.cuenta && tipo == o.tipo && numero == o.numero && saldo == o.saldo;
    }
  };
  // What the schedule in TABCUOTAS was calculated from.
  struct Calculo {
    Decimal valor, abono, tasa;
    long long cuotas = 0;
    std::string fecha;  // yyyy/mm/dd
  };

  // The base date's box text as year/month/day in 4, 2 and 2 digits.
  static std::string fechaBase(const std::string& t);
  // yyyymmdd of a date text year first ("2024/03/15", "2024-03-15"); 0 when none.
  static int fechaEntera(const std::string& t);

  void abrir();
  void cerrar();
  void EXTRAE_CUENTAS();
  std::string consultaDocumentos(bool conUnidades) const;
  // The query of the credit's documents, opened; throws DbError.
  data::Recordset abrirDocumentos();
  Documento documentoDe(const data::Recordset& rs) const;
  // The documents of the credit now, as the listing reads them; throws DbError.
  std::vector<Documento> leerDocumentos();
  // The id of the credit's latest refinancing, 0 when none; throws DbError.
  std::uint64_t ultimaRefinanciacion();
  void MOSTRAR_DOCUMENTOS();
  void TABDOC_BeforeEdit(forms::EventArgs& a);
  void TxtAbono_Validar();
  void TxtAbono_Confirmar();
  void TxtAbono_Salir();
  // The refusal of the payment or the count in the boxes; blank when they serve.
  std::string rechazoAbono();
  void PROCESO_REFINANCIAR();
  void CMD_CALC_Click();
  Calculo datosCalculo();
  // Fills TABCUOTAS from the schedule of `c`. With `cierre` the row numbered
  // as the instalments to refinance takes the closing difference (shown in
  // TxtBalance) off its value when positive; without it TxtBalance gets the
  // difference of the whole schedule and no instalment is adjusted.
  void calcular(const Calculo& c, bool cierre);
  void CMD_SALVAR1_Click();
  // The save's steps (frmrefinancia_grabar.cpp), inside its unit of work.
  // The credit locked and its documents read again.
  void bloquearCredito();
  void reversarDocumentos(common::Comprobante& v, const Decimal& abono,
                          const Decimal& intereses) const;
  void grabarCuotasRefinanciadas(common::Comprobante& v, std::uint64_t refinanciacion);
  common::DbErrorCourse reportar(const std::string& metodo, const data::DbError& e);

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::uint64_t credito_ = 0;
  std::uint64_t deudor_ = 0;
  int ano_ = 0;            // W-ANO: the year of the opening
  std::string fechaHoy_;   // the server's date at the opening, yyyy/mm/dd
  std::string cuentaCxc_;  // W-CTA-CXC; blank when not found
  std::string cuentaInt_;  // W-CTA-INTERES; blank when not found
  std::vector<Documento> documentos_;
  // The method text: the step or column the form's procedures set last, which
  // the opening and the listing name in their failures.
  std::string metodo_;
  // The credit's latest refinancing when its documents were read: one posted
  // since, whatever its date or year, refuses the save.
  std::uint64_t refinanciacionVista_ = 0;
  Decimal tasaMora_;         // W-TASA-MORA
  std::uint64_t regId_ = 0;  // W-REG-ID: the refinancing of the last document the routine knew
  Decimal difSaldos_;        // W-DIF-SALDOS
  long long numCuotas_ = 0;  // W-NUM-CUOTAS
  Cuota fila_;               // the schedule row fields, one result row at a time
  std::optional<std::string> abonoConfirmado_;  // the payment's text Enter validated
  std::optional<Calculo> calculado_;
};

}  // namespace teskal::loans
