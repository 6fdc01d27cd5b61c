// The electronic payroll from the payroll form and its month dialog, driven
// headless by an ordinary user: FRMSELFE's month once (and from two sessions
// at once), the XML of a month's document, the
// adjustment of one employee, and failures that leave everything as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "payroll/nomina_electronica_fixture.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmSelFeTest : public NominaElectronicaTest {
 protected:
  std::shared_ptr<Form> abrirMes() {
    auto r = h.open("FRMSELFE", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string documentos() {
    return valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica'");
  }
};

TEST_F(FrmSelFeTest, AbreConElAnoDelServidorYRehusaLoQueFalta) {
  auto f = abrirMes();
  const std::tm hoy = data::horaLegalDelServidor(root());
  EXPECT_EQ(f->caption(), "Seleccione período a reportar");
  EXPECT_EQ(f->text("TxtAno").text(), std::to_string(hoy.tm_year + 1900));
  ASSERT_EQ(f->combo("CboPer").listCount(), 13);
  EXPECT_EQ(f->combo("CboPer").listIndex(), -1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Seleccione el período a reportar");
  hl::chooseIndex(*f, "CboPer", 0);  // the empty entry
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Seleccione el período a reportar");
  for (const char* ano : {"20245", "24", "", "1899", "2100", "2o24"}) {
    hl::chooseIndex(*f, "CboPer", 2);
    hl::type(*f, "TxtAno", ano);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, "El año debe tener cuatro dígitos, de 1900 a 2099") << ano;
  }
  EXPECT_EQ(documentos(), "1");  // the fixture's March
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FrmSelFeTest, UnMesSeConsolidaUnaVez) {
  auto f = abrirMes();
  hl::chooseIndex(*f, "CboPer", 2);  // Febrero
  hl::type(*f, "TxtAno", "2024");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(h.messages.back().style, 64);
  const std::string id = valor(
      "SELECT LPAD(cab_id, 9, '0') FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica' AND "
      "cab_periodo = 2");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_nitempl, ':', det_conc, '=', det_valtot) ORDER "
                  "BY det_conc) FROM nom_liqempl_det WHERE cab_id = " +
                  id),
            "1003:1=1000000.000,1003:50=40000.000,1003:99=960000.000");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El período YA fue generado: " + id);
  EXPECT_EQ(h.messages.back().style, 16);
  // March has its document already (104).
  hl::chooseIndex(*f, "CboPer", 3);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El período YA fue generado: 000000104");
  // A month without settlements: the database says so, nothing is made.
  hl::chooseIndex(*f, "CboPer", 8);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_NE(h.messages.back().text.find("No hay liquidaciones de nómina de Agosto de 2024"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(documentos(), "2");
  EXPECT_TRUE(f->isOpen());
}

// Another session holds February's lock and consolidates it; the dialog
// waits for it and is then told the month exists.
TEST_F(FrmSelFeTest, DosSesionesUnMes) {
  auto f = abrirMes();
  hl::chooseIndex(*f, "CboPer", 2);
  hl::type(*f, "TxtAno", "2024");
  std::atomic<bool> bloqueado = false;
  std::string error;
  std::thread otra([&] {
    try {
      data::Connection c;
      c.open(conexionAdo().texto.trimmed());
      data::Transaction tx(c);
      c.execute("INSERT INTO nom_liq_bloqueo VALUES (1, 2024, 'E', 2)");
      bloqueado = true;
      c.execute("CALL sp_nom_electronica(1, 2024, 2)");
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      tx.commit();
    } catch (const std::exception& e) {
      error = e.what();
      bloqueado = true;
    }
  });
  while (!bloqueado) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  hl::click(*f, "CMD-SALVAR");
  otra.join();
  EXPECT_EQ(error, "");
  const std::string id = valor(
      "SELECT LPAD(MAX(cab_id), 9, '0') FROM nom_liqempl_cab WHERE cab_frecuencia = "
      "'Electronica'");
  EXPECT_EQ(h.messages.back().text, "El período YA fue generado: " + id);
  EXPECT_EQ(documentos(), "2");
}

class FrmNomElectronicaTest : public NominaElectronicaTest {
 protected:
  // 101's lines as a month's document not generated yet (ANA and BETO),
  // listed under "NFE" where the electronic payroll is generated; dated a day
  // before 104 so that the list shows them as two rows (one period and date
  // group together).
  void SetUp() override {
    NominaElectronicaTest::SetUp();
    root().execute(
        "UPDATE nom_liqempl_cab SET cab_frecuencia = 'Electronica', cab_fecha = '2024-03-30' "
        "WHERE cab_id = 101");
  }
  // The settlement's row chosen in its list and an item of its pop-up menu.
  void enLista(Form& f, const char* lista, const std::string& id, const char* item) {
    hl::click(f, lista);
    hl::clickCell(f, "TABMOV", filaDeLiquidacion(f, id), 1);
    h.popupChoices.push_back(item);
    hl::mouseUp(f, "TABMOV", mouse::kRight);
  }
  // The employee chosen in the dialog by its entry: the name and the id.
  void ajustar(Form& f, const char* empleado, const char* id = "") {
    h.script("FRMSELEMPL", [empleado, id](Form& d) {
      if (empleado) hl::choose(d, "CboEmpl", entradaNomina(empleado, id));
    });
    h.popupChoices.push_back("mnufeaj");
    hl::mouseUp(f, "TABMOV1", mouse::kRight);
  }
  std::string xml(const std::string& donde) {
    return valor("SELECT fe_xml FROM movinv_cab_fe WHERE " + donde);
  }
};

TEST_F(FrmNomElectronicaTest, UnDocumentoSeGeneraYSoloSeRepiteTrasLaPregunta) {
  auto f = abrirNomina();
  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  // A build that ran says nothing.
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_FALSE(f->label("lblestadoproc").visible());
  EXPECT_EQ(registros(101), "102 NM1 1001, 102 NM2 1002");
  // The question tests the mark of the row last clicked, 0 before this
  // build: chosen again with no new click, it is built again unasked.
  h.popupChoices.push_back("PopupImpLiqFe.mnuGenElec");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(registros(101), "102 NM1 1001, 102 NM2 1002");
  EXPECT_EQ(valor("SELECT cab_electronica FROM nom_liqempl_cab WHERE cab_id = 101"), "1");
  // Hashed with the PIN the settings keep sealed ("24680"): the security
  // code and the CUNE are those the document's own fields give with it.
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', LOWER(SHA2(CONCAT(ExtractValue(x, "
            "'//ProveedorXML/@SoftwareID'), '24680', ExtractValue(x, "
            "'//NumeroSecuenciaXML/@Numero')), 384)) = ExtractValue(x, "
            "'//ProveedorXML/@SoftwareSC'), LOWER(SHA2(CONCAT_WS('', ExtractValue(x, "
            "'//NumeroSecuenciaXML/@Numero'), ExtractValue(x, '//InformacionGeneral/@FechaGen'), "
            "ExtractValue(x, '//InformacionGeneral/@HoraGen'), ExtractValue(x, "
            "'//DevengadosTotal'), ExtractValue(x, '//DeduccionesTotal'), ExtractValue(x, "
            "'//ComprobanteTotal'), ExtractValue(x, '//Empleador/@NIT'), ExtractValue(x, "
            "'//Trabajador/@NumeroDocumento'), ExtractValue(x, '//InformacionGeneral/@TipoXML'), "
            "'24680', ExtractValue(x, '//InformacionGeneral/@Ambiente')), 384)) = cune, "
            "cune = ExtractValue(x, '//InformacionGeneral/@CUNE')) FROM (SELECT fe_xml AS x, "
            "fe_cufe AS cune FROM movinv_cab_fe WHERE cab_id = 101 AND fe_nit = 1001) d"),
      "1|1|1");
  // The list read again shows it generated.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDeLiquidacion(*f, "101"), 5), "1");
  // Generated: asked first, and No builds nothing again.
  const std::string antes = xml("cab_id = 101 AND fe_nit = 1001");
  h.answers.push_back(mb::kNo);
  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  EXPECT_EQ(h.messages.back().text,
            "Nómina Electrónica YA ha sido generada, Desea repetir el proceso ?");
  EXPECT_EQ(registros(101), "102 NM1 1001, 102 NM2 1002");
  EXPECT_EQ(xml("cab_id = 101 AND fe_nit = 1001"), antes);
}

TEST_F(FrmNomElectronicaTest, ElDocumentoDelMesSeRepiteHastaQueLaDianLoAcepta) {
  auto f = abrirNomina();
  // 104 is marked generated: asked, and built again on Yes.
  h.answers.push_back(mb::kYes);
  enLista(*f, "AMCNOMFE", "104", "PopupImpLiqFe.mnuGenElec");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Nómina Electrónica YA ha sido generada, Desea repetir el proceso ?");
  EXPECT_EQ(registros(104), "102 NM1 1001");
  h.answers.push_back(mb::kYes);
  enLista(*f, "AMCNOMFE", "104", "PopupImpLiqFe.mnuGenElec");
  EXPECT_EQ(registros(104), "102 NM1 1001");  // its record and number kept
  // Accepted by the authority: refused, naming it, nothing changed.
  root().execute("UPDATE movinv_cab_fe SET fe_dian_ok = 1 WHERE cab_id = 104");
  const std::string antes = xml("cab_id = 104");
  h.answers.push_back(mb::kYes);
  enLista(*f, "AMCNOMFE", "104", "PopupImpLiqFe.mnuGenElec");
  EXPECT_NE(h.messages.back().text.find("El documento NM 1 del empleado 1001 ya fue aceptado por "
                                        "la DIAN: corríjalo con la nómina electrónica de ajuste"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().style, 16);
  EXPECT_EQ(xml("cab_id = 104"), antes);
  EXPECT_FALSE(f->label("lblestadoproc").visible());
}

TEST_F(FrmNomElectronicaTest, ElAjusteDeUnEmpleado) {
  auto f = abrirNomina();
  // Not generated yet: refused, no employee asked.
  hl::click(*f, "AMCNOMFE");
  hl::clickCell(*f, "TABMOV", filaDeLiquidacion(*f, "101"), 1);
  const auto vistas = h.shown.size();
  h.popupChoices.push_back("mnufeaj");
  hl::mouseUp(*f, "TABMOV1", mouse::kRight);
  EXPECT_EQ(h.messages.back().text, "Nómina Electrónica NO ha sido generada");
  EXPECT_EQ(h.shown.size(), vistas);  // no employee asked
  h.messages.clear();

  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  // Generated, but the row last clicked still shows it without: refused
  // until the row is clicked again in the list read anew.
  h.messages.clear();
  h.popupChoices.push_back("mnufeaj");
  hl::mouseUp(*f, "TABMOV1", mouse::kRight);
  EXPECT_EQ(h.messages.back().text, "Nómina Electrónica NO ha sido generada");
  EXPECT_EQ(h.shown.size(), vistas);
  hl::clickCell(*f, "TABMOV", filaDeLiquidacion(*f, "101"), 1);
  h.messages.clear();
  // The dialog closed without a choice: nothing.
  ajustar(*f, nullptr);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(registros(101), "102 NM1 1001, 102 NM2 1002");
  // BETO's payslip corrected, then adjusted: his lines copied and replaced.
  root().execute(
      "UPDATE nom_liqempl_det SET det_valtot = 12000000 WHERE cab_id = 101 AND det_nitempl = "
      "1002 AND det_conc = 1");
  ajustar(*f, "BETO GIL", "000000000000001002");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(registros(101), "102 NM1 1001, 102 NM2 1002, 103 NA1 1002");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_valtot ORDER BY det_conc) FROM nom_liqempl_detaj "
                  "WHERE cab_id = 101 AND det_nitempl = 1002"),
            "12000000.000,520000.000,520000.000,11960000.000");
  EXPECT_NE(xml("fe_nom_tipo = '103'").find("<ReemplazandoPredecesor NumeroPred=\"NE2\""),
            std::string::npos);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_detaj WHERE det_nitempl <> 1002"), "0");
}

// A failure inside the builder (BETO's record refused beside ANA's, whether
// the record is written new or built again) and one in the adjustment's
// copy: nothing changed, the user told.
TEST_F(FrmNomElectronicaTest, UnaFallaNoDejaNada) {
  for (const char* momento : {"INSERT", "UPDATE"})
    root().execute(std::string("CREATE TRIGGER prueba_falla_fe_") + momento + " BEFORE " + momento +
                   " ON movinv_cab_fe FOR EACH ROW IF NEW.fe_nit = 1002 THEN SIGNAL SQLSTATE "
                   "'45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF");
  auto f = abrirNomina();
  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  for (const char* momento : {"INSERT", "UPDATE"})
    root().execute(std::string("DROP TRIGGER prueba_falla_fe_") + momento);
  ASSERT_FALSE(h.messages.empty());
  // The builder's failure is the common report, worded as it stands.
  EXPECT_TRUE(h.messages.back().text.starts_with("Se generó error en el Método"))
      << h.messages.back().text;
  EXPECT_NE(h.messages.back().text.find("Falla de prueba"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(registros(101), "");
  EXPECT_EQ(valor("SELECT cab_electronica FROM nom_liqempl_cab WHERE cab_id = 101"), "0");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NM'"), "1");
  EXPECT_FALSE(f->label("lblestadoproc").visible());

  h.messages.clear();
  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  hl::clickCell(*f, "TABMOV", filaDeLiquidacion(*f, "101"), 1);  // its mark now 1
  ajustar(*f, "BETO GIL", "000000000000001002");
  const std::string copia = valor(
      "SELECT GROUP_CONCAT(det_valtot ORDER BY det_conc) FROM nom_liqempl_detaj WHERE cab_id = "
      "101");
  const std::string ajuste = xml("fe_nom_tipo = '103'");
  root().execute(
      "CREATE TRIGGER prueba_falla_copia BEFORE INSERT ON nom_liqempl_detaj FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de copia'");
  root().execute(
      "UPDATE nom_liqempl_det SET det_valtot = 12000000 WHERE cab_id = 101 AND det_nitempl = "
      "1002 AND det_conc = 1");
  ajustar(*f, "BETO GIL", "000000000000001002");
  root().execute("DROP TRIGGER prueba_falla_copia");
  EXPECT_NE(h.messages.back().text.find("Falla de copia"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_valtot ORDER BY det_conc) FROM nom_liqempl_detaj "
                  "WHERE cab_id = 101"),
            copia);
  EXPECT_EQ(xml("fe_nom_tipo = '103'"), ajuste);
}

// A build that ran but left an employee's record without its XML (here the
// second employee's, emptied as it is written) is told, never called done.
TEST_F(FrmNomElectronicaTest, UnDocumentoSinXmlNoSeDaPorGenerado) {
  root().execute(
      "CREATE TRIGGER prueba_sin_xml BEFORE INSERT ON movinv_cab_fe FOR EACH ROW "
      "IF NEW.fe_nit = 1002 THEN SET NEW.fe_xml = NULL; END IF");
  auto f = abrirNomina();
  enLista(*f, "AMCNOMFE", "101", "PopupImpLiqFe.mnuGenElec");
  h.answers.push_back(mb::kYes);
  enLista(*f, "AMCNOMFE", "104", "PopupImpLiqFe.mnuGenElec");
  root().execute("DROP TRIGGER prueba_sin_xml");
  ASSERT_GE(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.front().text,
            "No se generó la nómina electrónica:\nno quedó XML del documento");
  EXPECT_EQ(h.messages.front().title, "Teskal - Valida Base de Datos");
  // The month document's only employee is ANA: hers was written whole, after
  // the two records 101's build left without XML.
  EXPECT_EQ(registros(104), "102 NM3 1001");
  EXPECT_FALSE(f->label("lblestadoproc").visible());
}

}  // namespace
}  // namespace teskal::payroll
