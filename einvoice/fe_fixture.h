#pragma once
// The fixture of the desk's tests: company 1 on a fixed day (2030/05/20),
// its electronic voucher types, a customer, the year tables of 2029 and
// 2030, and helpers that write documents with their electronic records. The
// session is an ordinary user's own account; the test writes through root().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "einvoice/einvoice_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/session_test.h"

namespace teskal::einvoice::testing {

namespace hl = forms::headless;

// The progress of an electronic record.
struct Avance {
  int xml = 0, firma = 0, dian = 0, qr = 0, pdf = 0, mail = 0;
  std::string final;
};

class FeTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    forms::fixToday({2030, 5, 20});
    for (int ano : {2029, 2030}) tablasDelAnio(ano);
    for (const char* t : {"movinv_cab_fe", "movinv_cab_fe_prv", "movinv_cab_fe_prv_eve",
                          "tmp_control_feprov", "fe_autoridad_recibidos", "fe_config", "fe_rangos",
                          "movinv_cab_2029", "movinv_cab_2030", "nom_liqempl_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_comprobantes WHERE empresa IN (1, 2)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111222, 800555666, 1020304)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_fe_cltec, com_fac_pref, com_nom_liq, com_fe_dsop) VALUES "
        "(1, 'FV', 'Factura de venta electrónica', 1, 0, '', 'clave-fv', 'FE', 0, 0),"
        "(1, 'NC', 'Nota crédito', 0, 1, 'C', '', '', 0, 0),"
        "(1, 'ND', 'Nota débito', 0, 1, 'D', '', '', 0, 0),"
        "(1, 'NX', 'Nota interna', 0, 1, 'X', '', '', 0, 0),"
        "(1, 'NE', 'Nómina electrónica', 0, 0, '', '', '', 1, 1),"
        "(1, 'DS', 'Documento soporte', 0, 0, '', '', 'DSE', 0, 1),"
        "(1, 'CE', 'Comprobante de egreso', 0, 0, '', '', '', 0, 0),"
        "(2, 'FV', 'Factura otra empresa', 1, 0, '', 'clave-2', 'FE', 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI, TER_EMAIL) VALUES "
        "(900111222, 'FERRETERÍA EL CONSTRUCTOR S.A.S.', '05', '001', 'compras@constructor.co'),"
        "(800555666, 'DISTRIBUIDORA ANDINA LTDA', '11', '001', 'pagos@andina.co'),"
        "(1020304, 'MARÍA PÉREZ', '05', '001', 'maria@correo.co')");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().elegida = "S";
    usuario_ = uniqueId("fe");
    signIn(usuario_, "U");
  }

  // A header of `ano` with its electronic record; answers the record's id.
  long long documento(int ano, const std::string& tipo, const std::string& numero,
                      const std::string& fecha, long long nit, const Avance& a = {},
                      int empresa = 1) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(ano) +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, crea_usuario) "
                       "VALUES (?, ?, ?, ?, ?, 'ana')",
                   {empresa, tipo, numero, data::Value::date(fecha), nit});
    const long long cab = static_cast<long long>(root().lastIdentity());
    return registro(ano, cab, a, "inv", "fv" + numero + ".xml", "", "", 0, empresa);
  }
  long long registro(int ano, long long cab, const Avance& a, const std::string& origen,
                     const std::string& img, const std::string& tipo = "",
                     const std::string& numero = "", long long nit = 0, int empresa = 1) {
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, img_nom, fe_xml_ok, fe_firma_ok, "
        "fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_final, fe_origen, fe_tip, fe_num, "
        "fe_nit, fe_dian_resp_consulta, fe_dian_resp_envio, fe_dian_trackid) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '<consulta/>', '<envio/>', 'trk')",
        {empresa, ano, cab, img, a.xml, a.firma, a.dian, a.qr, a.pdf, a.mail, a.final, origen, tipo,
         numero, nit});
    return static_cast<long long>(root().lastIdentity());
  }
  // An electronic payroll settlement with one record per employee.
  long long nomina(const std::string& fecha, std::vector<long long> empleados,
                   const std::string& frecuencia = "Electronica") {
    root().execute(
        "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha, "
        "crea_usuario) VALUES (1, ?, ?, 5, ?, 'nomina')",
        {std::stoi(fecha.substr(0, 4)), frecuencia, data::Value::date(fecha)});
    const long long cab = static_cast<long long>(root().lastIdentity());
    int n = 0;
    for (long long e : empleados) {
      ++n;
      registro(std::stoi(fecha.substr(0, 4)), cab, {}, "nom", "ne" + std::to_string(n), "NE",
               std::to_string(100 + n), e);
    }
    return cab;
  }
  long long recibido(const std::string& numero, const std::string& fecha, long long nit) {
    root().execute(
        "INSERT INTO movinv_cab_fe_prv (empresa, fep_cufe, doc_num, doc_fec, doc_nit, doc_prv, "
        "doc_mun, si_xml, si_arc, doc_pago, doc_nota, fep_usr) VALUES (1, SHA2(?, 384), ?, ?, ?, "
        "'PROVEEDOR S.A.', 'Bogotá', 1, 1, 'Contado', 'nota', 'ana')",
        {numero, numero, data::Value::date(fecha), nit});
    return static_cast<long long>(root().lastIdentity());
  }

  // The desk as it opens: its date boxes empty, so nothing listed.
  std::shared_ptr<forms::Form> abrirSinFechas() {
    auto r = h.open("FRMFE", "EINVDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The desk opened and listed, as the user does it: the fixture's month up to
  // its day typed in the date boxes, Enter in the last.
  std::shared_ptr<forms::Form> abrir() {
    auto f = abrirSinFechas();
    if (f && f->isOpen()) fechas(*f, "20300501", "20300520");
    return f;
  }
  static void fechas(forms::Form& f, const std::string& desde, const std::string& hasta) {
    hl::focus(f, "TxtDesde");
    hl::type(f, "TxtDesde", desde);
    hl::focus(f, "TxtHasta");
    hl::type(f, "TxtHasta", hasta);
    hl::press(f, forms::vk::kReturn);
  }
  // Chooses the voucher-type entry whose code (or "Proveedores") starts it.
  static void elegir(forms::Form& f, const std::string& codigo) {
    auto& c = f.combo("cboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(codigo == "Proveedores" ? codigo : codigo + " ", 0) == 0) {
        hl::chooseIndex(f, "cboCom", i);
        return;
      }
    ADD_FAILURE() << "sin entrada " << codigo;
  }
  static std::vector<std::string> columna(const forms::Grid& g, int c) {
    std::vector<std::string> r;
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, c));
    return r;
  }

  std::string usuario_;
};

}  // namespace teskal::einvoice::testing
