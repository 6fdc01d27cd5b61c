#pragma once
// The treasury company made ready for cash receipts: a receiving bank
// account beside the cash account, a receivable asking for a third party and
// a control document, the three interest accounts, an automatically numbered
// receipt type, and a customer with a credit of two instalments.
#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/controls.h"
#include "treasury/frmrdc.h"
#include "treasury/tesoreria_fixture.h"

namespace teskal::treasury {

namespace hl = forms::headless;
using namespace forms;

// A search form (the master search, the balance finder) as the receipt sees
// it: a row chosen, or none.
class Eleccion : public Form, public lookups::Eleccion {
 public:
  Eleccion(std::string nombre, bool elegido) : Form(std::move(nombre)), elegido_(elegido) {}
  bool elegido() const override { return elegido_; }

 private:
  bool elegido_;
};

class ReciboTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    for (const char* t : {"tmp_rdc_creditos", "cred_creditos_det", "cred_creditos_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    const long long a = anio_;
    root().execute("UPDATE mae_puc SET puc_tipo_bancorec = 1 WHERE puc_cod LIKE '111005%'");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
        "puc_doc, puc_tipo_banco, puc_tipo_bancorec, puc_tipo_interes, puc_tipo_interesm, "
        "puc_tipo_interesd) VALUES "
        "(1, ?, RPAD('111010', 20, '0'), 'Banco sin recaudo', '1122', 'aux', 0, 0, 1, 0, 0, 0, 0),"
        "(1, ?, RPAD('130505', 20, '0'), 'Clientes nacionales', '1122', 'aux', 1, 1, 0, 0, 0, 0, "
        "0),"
        "(1, ?, RPAD('421005', 20, '0'), 'Intereses de financiación', '1122', 'aux', 0, 0, 0, 0, "
        "1, 0, 0),"
        "(1, ?, RPAD('421010', 20, '0'), 'Intereses de mora', '1122', 'aux', 0, 0, 0, 0, 0, 1, "
        "0),"
        "(1, ?, RPAD('270505', 20, '0'), 'Intereses por cobrar diferidos', '1122', 'aux', 0, 0, "
        "0, 0, 0, 0, 1),"
        "(1, ?, RPAD('421015', 20, '0'), 'Intereses mayor', '1122', 'M', 0, 0, 0, 0, 1, 0, 0)",
        {a, a, a, a, a, a});
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_cng, com_cxp, "
        "com_cde, com_controla, com_prox, com_fe_dsop) VALUES "
        "(1, 'RA', 'Recibo automático', 1, 0, 0, 0, 1, 50, 0)");
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_mora) VALUES "
        "('123', 1, 800100200, 24.50)");
    root().execute(
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_cap, cred_int) VALUES "
        "('123', '1', 1000000, 12000), ('123', '2', 1000000, 9000)");
    linkageDefaultInv().sucursal = "01";
    linkageDefaultInv().codigo = "ADM";
  }

  std::shared_ptr<Form> abrir(const char* modo = "N", long long id = 0, int dia = 10) {
    linkageFrmmovtes().modo = modo;
    linkageFrmmovtes().id = id;
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + dia;
    auto r = h.open("FRMRDC", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMRDC& rdc(const std::shared_ptr<Form>& f) { return static_cast<FRMRDC&>(*f); }

  static void elegir(Form& f, const char* combo, const std::string& empieza) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, empieza.size()) == empieza) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << empieza;
  }
  // The header of a receipt from the customer.
  void cabecera(Form& f, const char* tipo = "RA", const char* pagador = "800100200") {
    elegir(f, "CboCom", tipo);
    hl::type(f, "TxtRecDe", pagador);
    hl::type(f, "TxtConcepto", "PAGO FACTURAS");
  }
  // A detail line typed as a user does: the account checked as it is left.
  void linea(Form& f, const char* cuenta, const char* valor, const char* concepto,
             const char* documento = nullptr) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", cuenta);
    hl::press(f, vk::kReturn);  // the account checked; its fields open
    if (f.text("TxtTer").enabled() && f.text("TxtTer").value().isZero())
      hl::focus(f, "TxtTer");  // takes the payer
    if (documento) {
      hl::focus(f, "TxtDocCtr");
      if (*documento)
        hl::type(f, "TxtDocCtr", documento);
      else
        hl::press(f, vk::kReturn);
    }
    hl::type(f, "TxtValor", valor);
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  void pago(Form& f, const char* cuenta, const char* medio, const char* valor,
            const char* numero = "") {
    elegir(f, "CboCta", cuenta);
    elegir(f, "CboFPago", medio);
    hl::type(f, "TxtPValor", valor);
    hl::type(f, "TxtPnum", numero);
    hl::type(f, "TxtPConc", "pago");
    hl::click(f, "CmdCajAdd");
  }
  long long trabajo(const std::string& donde = "1 = 1") {
    return contar("SELECT COUNT(*) FROM tmp_detalle WHERE " + donde);
  }
  long long recibos() {
    return contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'rdc' AND id > ?",
                  {recibo2_});
  }
  static Decimal valorDe(Form& f, const char* caja) { return f.text(caja).value(); }
};

}  // namespace teskal::treasury
