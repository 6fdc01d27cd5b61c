#pragma once
// FRMPRESTAMO, "Administrar Préstamos": one credit of the company, new ("N")
// or stored ("E" and its number in VARIABLES-A-ENVIAR), on three pages: the
// debtor, up to three co-debtors and the loan (guarantee, investor, amounts,
// schedule). FRMCRED calls it by name and waits; it returns nothing.
//
// Both personal pages carry the same panel; the debtor's controls keep their
// names ("TXT-NIT") and the co-debtors' add "-COD" ("TXT-NIT-COD").
#include <cstdint>
#include <optional>
#include <string>

#include "common/forms/db_error_message.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::loans {

class FRMPRESTAMO : public forms::Form {
 public:
  FRMPRESTAMO();

  // The two personal pages: the debtor's and the co-debtors'.
  enum class Pagina { Deudor, Codeudor };
  static std::string nombre(Pagina p, const char* control);

  // What the form's program keeps from one opening to the next: closing the
  // form clears none of it, and an opening changes only what it sets.
  struct Programa {
    std::uint64_t idCredito = 0;  // ID-CREDITO: the credit shown, 0 for a new one
    int refinanciados = 0;        // the refinancings of the credit shown
    // The title of the form's messages: each message that needs one sets it,
    // the rest show the last one set.
    std::string titulo = "SALVAR : Mensaje";
  };
  static Programa& programa();

 private:
  // One third party as mae_terceros holds it (NULL columns read blank).
  struct Tercero {
    std::int64_t nit = 0;
    std::string clase, nombre1, nombre2, apellido1, apellido2, dir, tel, tel2, pais, depto, muni,
        email, fecnac;
  };

  void abrir();
  // The lists of the opening; false, after the message, when one failed.
  void llenarListas();
  void COMBOTIPOID();
  void COMBOESTADO();
  void COMBOPAIS();
  void COMBODEPTO(Pagina p);
  void LISTA_MUNICIPIOS(Pagina p);
  void COMBOTERCEROS();
  void COMBOFAMILIAS();
  void COMBOGRUPOS();
  void EXTRAER_CUENTA_CXC();

  // Closes the form when the credit or one of its parties is missing.
  void MOSTRAR_PRESTAMO(std::uint64_t numero);
  // The third party of an id; none when it is not stored. Throws DbError,
  // `metodo` naming the step.
  std::optional<Tercero> leerTercero(std::int64_t nit, std::string& metodo);
  void buscarTercero(Pagina p);
  void mostrarTercero(Pagina p, const Tercero& t);
  void CONTAR_REFINANCIADOS();

  void TABCODEUDORES_KeyUp(forms::EventArgs& a);
  void TABCODEUDORES_Sel();
  void CMD_add_Click();
  void ADICIONAR_CODEUDOR(int fila);
  void LIMPIAR_FORM_CODEUDOR();

  void CALCULAR_DESEMBOLSO();
  void TXT_TOTAL_GotFocus();
  void TXT_SERIE_Confirmar();
  void CMD_REFIN_Click();

  // `tablaAusenteCalla`: a table that is not there ends the procedure with no
  // message (the schedule's click).
  common::DbErrorCourse reportar(const std::string& metodo, const data::DbError& e,
                                 bool tablaAusenteCalla = false);
  // A message under `titulo`, which becomes the form's title.
  void avisar(const std::string& texto, const std::string& titulo, int estilo);

  // The inputs of a schedule: the whole amount, the count, the rate cut to
  // three decimals and the date as yyyy/mm/dd.
  struct Calculo {
    std::int64_t valor = 0;
    std::int64_t cuotas = 0;
    Decimal tasa{};
    std::string fecha;
    std::string llamada() const;  // the call, 76 characters
  };
  Calculo datosCalculo();
  void CMD_CALC_Click();
  void CMD_SALVAR1_Click();

  data::Connection conexion_;
  records::Text<25> solicitud_;  // SOLICITUD-PRESTAMO: the caller's request
  std::uint32_t empresa_ = 0;
  std::string estadoCredito_;  // ESTADO-CREDITO: kept when the list shows no state
  // The schedule row fields: one result row at a time, a column passed over
  // keeping what the row before (or the last schedule) left.
  struct FilaCuota {
    std::int64_t campos[10] = {};
    std::string fecha;
  } filaCuota_;
  records::Text<20> cuentaCxc_;      // CUENTA-CXC
  records::Text<20> cuentaAntic_;    // CUENTA-ANTIC
  records::Text<20> cuentaIngreso_;  // CUENTA-INGRESO: the last family's, as the fill leaves it
};

}  // namespace teskal::loans
