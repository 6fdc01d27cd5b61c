// The day on the demo company by the programs' own path, as `./teskal run`
// and `./teskal pos` start them: the settings folders written by the driver's
// own piece (tools/run_folders.sh: teskal.conf with the demo's initial
// passwords, dblink.teskal and the register's record file naming the login
// account, which reads no table), the login on that account, the session on
// the user's own account, and the outside programs (XSIGNER, TAXWIRE, the
// report program kwx) found and started as the forms find and start them:
// the programs as built, beside the program, with no setting naming them.
// SQL only reads the results.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/records/pos_records.h"
#include "platform/forms/report_viewer.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaProgramaTest : public DiaTest {
 protected:
  void SetUp() override {
    DiaTest::SetUp();
    if (HasFatalFailure()) return;
    // None of the settings the other days give: the programs are found as
    // the program finds them, beside it (the test runs from the programs'
    // folder), and the report program is kwx itself, which saves its window
    // as a picture and ends.
    for (const char* v : {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                          "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_PROGRAM_FILES", "TeskalERP"})
      ::unsetenv(v);
    kwx_ = folder() / "kwx.png";
    ::setenv("TESKAL_KWX_CAPTURA", kwx_.c_str(), 1);
    // The login account is the server's: one of this process's own, as the
    // driver makes TeskalIngreso.
    cuenta_ = "TeskalIngreso" + std::to_string(::getpid());
    forgetAccountAfter(cuenta_);
    // The travel agency's own system: its account one of this process's
    // too, its database dropped with the test's.
    cuentaOrigen_ = "TeskalOrigen" + std::to_string(::getpid());
    forgetAccountAfter(cuentaOrigen_);
    root().execute("DROP USER IF EXISTS 'cajero'@'%'");
    forgetAccountAfter("cajero");
    run_ = folder() / "var" / "run";
    pos_ = folder() / "var" / "pos";
    ASSERT_NO_FATAL_FAILURE(carpetas("erp"));
    ::setenv("TESKAL_CONFIG_DIR", run_.c_str(), 1);
    claveAdmin_ = ajuste("CLAVE-ADMIN-INICIAL");
    ASSERT_EQ(claveAdmin_.size(), 12u);
  }
  void TearDown() override {
    ::unsetenv("TESKAL_KWX_CAPTURA");
    root().execute("DROP DATABASE IF EXISTS `" + db().name() + "_origen`");
    DiaTest::TearDown();
  }

  // The driver's piece for `./teskal run` ("erp") or `./teskal pos` ("pos")
  // on this test's server and demo database.
  void carpetas(const char* programa) {
    const fs::path raiz = fs::path(std::getenv("TESKAL_DB_ROOT")).parent_path();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    os::ProcessOptions o;
    o.environment = {{"TESKAL_BIN", bin.string()},
                     {"TESKAL_LOGIN_ACCOUNT", cuenta_},
                     {"TESKAL_ORIGIN_ACCOUNT", cuentaOrigen_}};
    const auto r = os::runProcess(
        "/bin/bash",
        {(raiz / "tools" / "run_folders.sh").string(), programa, testing::TestDatabase::socket(),
         db().name(), std::to_string(testing::TestDatabase::port()), run_.string(), pos_.string()},
        std::chrono::seconds(120), o);
    ASSERT_TRUE(r.exited && r.exitCode == 0) << programa;
  }
  // An installation setting of the run folder's teskal.conf.
  std::string ajuste(const std::string& nombre) const {
    std::ifstream in(run_ / "teskal.conf");
    std::string valor;
    for (std::string l; std::getline(in, l);)
      if (l.rfind(nombre + "=", 0) == 0) valor = l.substr(nombre.size() + 1);
    return valor;
  }
  // Whether the report program started and showed a report: the picture it
  // saves of its window, once written (a loaded machine starts it slowly).
  bool informeMostrado() {
    for (int i = 0; i < 600 && !fs::exists(kwx_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::error_code ec;
    const bool visto = fs::file_size(kwx_, ec) > 0 && !ec;
    fs::remove(kwx_, ec);
    return visto;
  }
  std::string usuarioDeSesion() const {
    return data::parseConnectionText(conexionAdo().texto.trimmed()).user;
  }

  std::string cuenta_, cuentaOrigen_;
  fs::path run_, pos_, kwx_;
};

TEST_F(DiaProgramaTest, TheInvoiceIsSignedAndAcceptedAtSaveOnTheUsersOwnAccount) {
  // The settings file names the login account; the session goes on under
  // the administrator's own.
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  ASSERT_EQ(mensajes(), kMensajesPrimerIngreso);
  EXPECT_EQ(usuarioDeSesion(), "admin");
  h.messages.clear();
  crearCliente(*menu);
  crearProducto(*menu);

  // Saved, signed by XSIGNER, sent by TAXWIRE and accepted, mailed, and its
  // printout shown by the report program.
  factura(*menu);
  // The answer at its fields' widths.
  EXPECT_EQ(factura_.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << factura_;
  EXPECT_EQ(factura_.find("pendiente"), std::string::npos) << factura_;
  const std::string y = anio();
  const std::string numero = valor("SELECT MAX(cab_num) FROM movinv_cab_" + y +
                                   " WHERE cab_tip = 'FV' AND crea_usuario = 'admin'");
  const std::string id = valor("SELECT f.id FROM movinv_cab_fe f JOIN movinv_cab_" + y +
                                   " c ON c.cab_id = f.cab_id WHERE c.cab_tip = 'FV' AND "
                                   "c.cab_num = ?",
                               {numero});
  const auto avance = [&] {
    return valor(
        "SELECT CONCAT_WS('|', fe_xml_ok, fe_firma_ok, fe_dian_ok, fe_final, fe_qr_ok, "
        "fe_pdf_ok, fe_mail_ok, LENGTH(fe_contenedor) > 0) FROM movinv_cab_fe WHERE id = ?",
        {id});
  };
  EXPECT_EQ(avance(), "1|1|1|true|1|1|1|1");
  // The demo's signing secrets were sealed with its settings; the invoice was
  // hashed with the PIN opened from them and signed with the certificate's
  // opened password.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM fe_config WHERE fe_sw_pin NOT LIKE 'sb1:%' OR "
                  "(fe_cert_pwdpri <> '' AND fe_cert_pwdpri NOT LIKE 'sb1:%') OR "
                  "(fe_mail_pwd <> '' AND fe_mail_pwd NOT LIKE 'sb1:%')"),
            "0");
  // It signed with the demo certificate's copy in the run folder, which only
  // its owner can read.
  const fs::path certificado = valor("SELECT fe_cert_ruta FROM fe_config WHERE empresa = 1");
  EXPECT_EQ(certificado.parent_path(), run_ / "certificados");
  EXPECT_EQ(fs::status(certificado).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The reams leave the warehouse at the stock's cost, and the voucher posts
  // that cost of sales: quantity x cost, in whole pesos, on 613595 and
  // 143505.
  const std::string costo =
      valor("SELECT d.det_cosuni FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV' AND "
                "c.cab_num = ? AND d.det_cod = 'PA-001'",
            {numero});
  EXPECT_EQ(valor("SELECT ? > 0", {costo}), "1") << costo;
  const std::string costoVenta = valor("SELECT CAST(ROUND(3 * ?, 0) AS DECIMAL(18, 2))", {costo});
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_debito, d.lmov_credito) FROM "
            "movctb_det_" +
                y + " d JOIN movctb_cab_" + y +
                " c ON c.id = d.mov_id WHERE c.mov_tipo = 'FV' AND c.mov_num = ? AND "
                "LEFT(d.lmov_cta, 4) IN ('6135', '1435') ORDER BY d.lmov_cta",
            {numero}),
      (std::vector<std::string>{"143505|0.00|" + costoVenta, "613595|" + costoVenta + "|0.00"}));

  // The desk's buttons take the same launch: the delivery again, from
  // "Facturación Electrónica".
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "FV");
  fechasDelMes(*fe);
  int fila = -1;
  for (int i = 1; i < fe->grid("TABMOV").rows(); ++i)
    if (fe->grid("TABMOV").textMatrix(i, 2) == numero) fila = i;
  ASSERT_GT(fila, 0);
  hl::clickCell(*fe, "TABMOV", fila, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnupaq2");
  EXPECT_EQ(mensajes().rfind("[Respuesta Envio: ", 0), 0u) << mensajes();
  EXPECT_EQ(avance(), "1|1|1|true|1|1|1|1");
  fe->close();

  // A report: its data file shown by the report program.
  fs::remove(kwx_);
  const std::string aux = auxiliar(*menu);
  EXPECT_NE(aux.find("|titter|130505"), std::string::npos);
  EXPECT_TRUE(informeMostrado()) << "kwx no mostró el auxiliar";
  menu->close();
}

// The travel agency's invoice summary read from its own sales system through
// the connection the installation made for it, its password sealed; the
// report program shows it.
TEST_F(DiaProgramaTest, TheAgencysInvoiceSummaryComesFromItsOwnSystem) {
  EXPECT_EQ(valor("SELECT av_pwd LIKE 'sb1:%' FROM av_conex WHERE empresa = 11"), "1");
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen());
  h.messages.clear();
  hl::menu(*menu, "MNU-REPORTES");
  auto rep = abierto("FrmReportes");
  ASSERT_TRUE(rep);
  std::string clave;
  for (const auto& n : rep->tree("TvReportes").nodes())
    if (n.text == "Resumen Facturas de Origen" && erp::reports::esClaveDeTitulo(n.key))
      clave = n.key;
  ASSERT_FALSE(clave.empty());
  hl::clickNode(*rep, "TvReportes", clave);
  // The origin's invoices are dated by the installation's day (last month's
  // and this month's): the range is theirs.
  const std::string origen = "`" + db().name() + "_origen`.facturas";
  hl::pickDate(*rep, "DTPicker1", valor("SELECT DATE_FORMAT(MIN(dia), '%Y/%m/%d') FROM " + origen));
  hl::pickDate(*rep, "DTPicker2", valor("SELECT DATE_FORMAT(MAX(dia), '%Y/%m/%d') FROM " + origen));
  fs::remove(kwx_);
  const auto antes = datosDeInformes();
  hl::click(*rep, "AMCButton1");
  EXPECT_EQ(mensajes(), "");
  std::string texto;
  for (const auto& archivo : datosDeInformes())
    if (!antes.count(archivo)) {
      std::ifstream in(archivo);
      texto.append(std::istreambuf_iterator<char>(in), {});
    }
  for (const char* numero :
       {"|detalle|AV-20451", "|detalle|AV-20452", "|detalle|AV-20453", "|detalle|AV-20454"})
    EXPECT_NE(texto.find(numero), std::string::npos) << numero << "\n" << texto;
  EXPECT_TRUE(informeMostrado()) << "kwx no mostró el resumen";

  // One customer only: its invoices.
  hl::type(*rep, "TxtTer", "900444222");
  const auto antes2 = datosDeInformes();
  hl::click(*rep, "AMCButton1");
  EXPECT_EQ(mensajes(), "");
  texto.clear();
  for (const auto& archivo : datosDeInformes())
    if (!antes2.count(archivo)) {
      std::ifstream in(archivo);
      texto.append(std::istreambuf_iterator<char>(in), {});
    }
  EXPECT_EQ(texto.find("AV-20451"), std::string::npos) << texto;
  EXPECT_NE(texto.find("AV-20452"), std::string::npos) << texto;
  EXPECT_TRUE(informeMostrado()) << "kwx no mostró el resumen del cliente";
  rep->close();
  menu->close();
}

TEST_F(DiaProgramaTest, TheCreditNoteIsPrintedWithItsTotalsThenAcceptedFromTheDesk) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'");
  std::size_t desde = 0;
  h.script("FRMDEVVEN", [&](Form& f) {
    devolucionDeUnaUnidad(f);
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  // Signed and packed by the save, with no word; the report program shows it.
  EXPECT_EQ(mensajes(desde), "");
  EXPECT_TRUE(informeMostrado()) << "kwx no mostró la nota";

  // Its print data file: the note's date, its totals and their words, and in
  // the footer the invoice it corrects with that invoice's CUFE.
  const auto registro = [this](const std::string& nombre) {
    std::vector<std::string> campos;
    for (const auto& archivo : datosDeInformes()) {
      std::ifstream in(archivo);
      for (std::string l; std::getline(in, l);)
        if (l.rfind("|" + nombre + "|", 0) == 0) {
          for (std::size_t i = 1, fin; i < l.size(); i = fin + 1) {
            fin = std::min(l.find('|', i), l.size());
            std::string campo = l.substr(i, fin - i);
            campo.erase(0, campo.find_first_not_of(' '));
            campo.erase(campo.find_last_not_of(' ') + 1);
            campos.push_back(campo);
          }
        }
    }
    return campos;
  };
  const auto comprobante = registro("COMPROBA");
  ASSERT_GT(comprobante.size(), 4u);
  EXPECT_EQ(comprobante[1] + " " + comprobante[3], "NC " + numero);
  EXPECT_EQ(comprobante[4], valor("SELECT DATE_FORMAT(cab_fec, '%Y/%m/%d') FROM movinv_cab_" + y +
                                      " WHERE cab_tip = 'NC' AND cab_num = ?",
                                  {numero}));
  const auto total = registro("TOTAL");
  ASSERT_GT(total.size(), 35u);
  // One ream of 23,900 and its VAT at 19 %.
  EXPECT_EQ(total[1] + " " + total[2] + " " + total[6], "23900.00 4541.00 28441.00");
  EXPECT_EQ(total[7].rfind("VEINTIOCHO MIL CUATROCIENTOS CUARENTA Y UN PESOS", 0), 0u) << total[7];
  EXPECT_EQ(total[14] + " " + total[15], "FV 990000000");
  EXPECT_EQ(total[35], valor("SELECT fe_cufe FROM movinv_cab_fe WHERE cab_id = 9001"));

  // Sent from the desk, the note is accepted; accepted, it is not sent again.
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe && fe->isOpen()) << mensajes();
  elegir(*fe, "cboCom", "NC");
  fechasDelMes(*fe);
  int fila = -1;
  for (int i = 1; i < fe->grid("TABMOV").rows(); ++i)
    if (fe->grid("TABMOV").textMatrix(i, 2) == numero) fila = i;
  ASSERT_GT(fila, 0);
  hl::clickCell(*fe, "TABMOV", fila, 2);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << mensajes();
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(mensajes(), "[El comprobante electrónico ya ha sido validado y aceptado.] ");
  fe->close();

  // The type's counter set back by the administrator in "Maestros": a
  // second note would take the number again, and its save refuses it before
  // anything is stored or sent.
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);
  hl::click(*mae, "AMCButton10");
  const int nc = filaDeMaestro(*mae, "NC");
  ASSERT_GT(nc, 0);
  h.script("FRMMAECOMF", [&](Form& f) {
    hl::type(f, "TXT-PROX", numero);
    hl::click(f, "AMCButton1");
  });
  hl::clickCell(*mae, "TAB-MAE", nc, 0);
  hl::click(*mae, "AMCButton7");
  mae->close();
  ASSERT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'"),
            numero)
      << mensajes();
  h.script("FRMDEVVEN", [&](Form& f) {
    devolucionDeUnaUnidad(f);
    desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_TRUE(f.isOpen());
    f.close();
  });
  ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  const std::string segunda = mensajes(desde);
  EXPECT_NE(
      segunda.find("El Tipo y Número de comprobante ya existe en el año de proceso con fecha "),
      std::string::npos)
      << segunda;
  EXPECT_EQ(segunda.find("ha sido autorizada"), std::string::npos) << segunda;
  EXPECT_EQ(filas("SELECT f.fe_dian_ok FROM movinv_cab_fe f JOIN "
                  "movinv_cab_" +
                      y +
                      " c ON c.cab_id = f.cab_id WHERE c.cab_tip = 'NC' AND c.cab_num = ? ORDER "
                      "BY c.cab_id",
                  {numero}),
            (std::vector<std::string>{"1"}));
  menu->close();
}

TEST_F(DiaProgramaTest, ADeliveryNoteInvoicedLeavesTheStockTheCardShows) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  crearCliente(*menu);
  const std::string y = anio();
  // The balance the captures check and the query's, for the reams.
  const auto columna = [this](const std::string& sql, const char* nombre,
                              std::initializer_list<data::Value> p) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? std::string("<ninguno>") : rs[nombre].decimal().toString(2);
  };
  const auto saldos = [&] {
    return columna("CALL sp_consulta_saldoinv_fecha(1, ?, 'PA-001', 1, CURDATE())", "tmp_saldo",
                   {std::stoi(y)}) +
           " " +
           columna("CALL sp_consulta_invsaldo(1, DATE_FORMAT(CURDATE(), '%Y/%m/%d'), 1, 'PA-001')",
                   "saldo", {});
  };
  const std::string antes = saldos();
  const std::string una = columna("SELECT ? - 2 AS s", "s", {antes.substr(0, antes.find(' '))});
  const std::string despues = una + " " + una;
  ASSERT_EQ(antes, antes.substr(antes.find(' ') + 1) + " " + antes.substr(antes.find(' ') + 1));

  std::string fecha;  // the note's day, the group's cut date
  h.script("FRMENTREGA", [](Form& f) { hl::click(f, "CMD-SALVAR"); });
  h.script("FRMREMISION", [&](Form& f) {
    const std::size_t desde = h.messages.size();
    remisionDeDosResmas(f, "R-0003");
    fecha =
        valor("SELECT DATE_FORMAT(tmp_fecha, '%Y%m%d') FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_EQ(saldos(), despues) << "the note took the reams out";

  h.script("FRMFACSUMAREM", [&](Form& f) {
    elegir(f, "CboCom", "RM ");
    hl::focus(f, "txtFecha");
    hl::type(f, "txtFecha", fecha);
    entrar(f, "TXTNIT", std::to_string(kCliente));
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes();
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "1"));
    h.answers.push_back(mb::kYes);  // only lines with stock
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMFACTURA", [&](Form& f) {
    hl::click(f, "CMDSUMAREM");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes();
    const std::size_t desde = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  hl::click(*ven, "AMCBFAC");
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_" + y +
                      " WHERE cab_tip = 'RM' AND cab_nit = ? ORDER BY cab_id DESC LIMIT 1",
                  {kCliente}),
            "Factura");
  // The invoice took the note's reams: the stock stays where the note left it.
  EXPECT_EQ(saldos(), despues);
  menu->close();
}

TEST_F(DiaProgramaTest, AnOrderTakesAQuotationsLinesAndIsInvoiced) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  crearCliente(*menu);
  const std::string y = anio();
  h.script("FRMCOTIZA", [this](Form& f) {
    const std::size_t desde = h.messages.size();
    elegir(f, "CboCom", "CT ");
    entrar(f, "TxtIDProvee", std::to_string(kCliente));
    entrar(f, "txtSuc", "BOGOT");
    entrar(f, "txtVen", "80234561");
    entrar(f, "txtProy", "P001");
    entrar(f, "TxtCod", "PA-001");
    entrar(f, "TxtCantidad", "10");
    hl::click(f, "CMDADD");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBCOT");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  const std::string cotizacion = valor("SELECT cab_num FROM movinv_cab_" + y +
                                           " WHERE empresa = 1 AND cab_tip = 'CT' AND cab_nit = ?",
                                       {kCliente});
  ASSERT_NE(cotizacion, "<ninguno>") << mensajes();

  // The order's search of earlier documents: the quotation, four of its ten reams.
  h.script("FRMLEGALIZA", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "CT"}, {"Cbonum", cotizacion + " "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control;
      hl::chooseIndex(d, control, i);
    }
    ASSERT_EQ(d.grid("TABMOV").rows(), 2) << mensajes();
    ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 4, "4"));
    hl::click(d, "CMD-SALVAR");
  });
  h.script("FRMPEDIDO", [&](Form& f) {
    const std::size_t desde = h.messages.size();
    elegir(f, "CboCom", "PD ");
    entrar(f, "TxtIDProvee", std::to_string(kCliente));
    entrar(f, "txtSuc", "BOGOT");
    entrar(f, "txtVen", "80234561");
    entrar(f, "Txtzon", "NORTE");
    entrar(f, "TxtProy", "P001");
    hl::click(f, "CMDLEGALIZA");
    EXPECT_EQ(mensajes(desde), "");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 1), "PA-001");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(desde);
  });
  hl::click(*ven, "AMCBPED");
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  EXPECT_EQ(filas("SELECT CONCAT(d.det_cod, '|', d.det_cantidad) FROM movinv_det_" + y +
                      " d JOIN movinv_cab_" + y +
                      " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'PD' AND "
                      "c.cab_nit = ?",
                  {kCliente}),
            (std::vector<std::string>{"PA-001|4.0000"}));
  const std::string pedido = valor("SELECT cab_num FROM movinv_cab_" + y +
                                       " WHERE empresa = 1 AND cab_tip = 'PD' AND cab_nit = ?",
                                   {kCliente});
  // The order took four of the quotation's ten reams: the quotation says so,
  // and stays open for the rest.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.cab_estado, d.det_cantidad_leg) FROM movinv_det_" + y +
                      " d JOIN movinv_cab_" + y +
                      " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'CT' AND c.cab_num = ?",
                  {cotizacion}),
            "Activo|4.0000");

  // The order invoiced: "Legalizar" takes its line, which has no warehouse
  // (an order moves no stock): warehouse 1 typed in the dialog's "Bod".
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "PD"}, {"Cbonum", pedido + " "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control;
      hl::chooseIndex(d, control, i);
    }
    ASSERT_EQ(d.grid("TABMOV").rows(), 2) << mensajes();
    ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 10, "1"));
    hl::click(d, "CMD-SALVAR");
  });
  std::string factura;
  h.script("FRMFACTURA", [&](Form& f) {
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    hl::click(f, "CMDLEGALIZA");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
    factura = mensajes();
  });
  ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  EXPECT_NE(factura.find(", ha sido autorizada."), std::string::npos) << factura;
  const std::string numero = valor("SELECT MAX(cab_num) FROM movinv_cab_" + y +
                                   " WHERE cab_tip = 'FV' AND crea_usuario = 'admin'");
  // The reams leave at the stock's cost, and their cost of sales is posted
  // in whole pesos (a line taken from an order was stored at cost 0 and
  // posted none).
  const std::string costo =
      valor("SELECT d.det_cosuni FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FV' AND "
                "c.cab_num = ? AND d.det_cod = 'PA-001'",
            {numero});
  EXPECT_EQ(valor("SELECT ? > 0", {costo}), "1") << costo;
  const std::string costoVenta = valor("SELECT CAST(ROUND(4 * ?, 0) AS DECIMAL(18, 2))", {costo});
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_debito, d.lmov_credito) FROM "
            "movctb_det_" +
                y + " d JOIN movctb_cab_" + y +
                " c ON c.id = d.mov_id WHERE c.mov_tipo = 'FV' AND c.mov_num = ? AND "
                "LEFT(d.lmov_cta, 4) IN ('6135', '1435') ORDER BY d.lmov_cta",
            {numero}),
      (std::vector<std::string>{"143505|0.00|" + costoVenta, "613595|" + costoVenta + "|0.00"}));
  // The line loaded with the dialog's warehouse kept its order line: the
  // order is invoiced, its line taken whole, and what was taken is recorded.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.cab_estado, TRIM(c.cab_num_fac), d.det_cantidad_leg) "
                  "FROM movinv_det_" +
                      y + " d JOIN movinv_cab_" + y +
                      " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'PD' AND c.cab_num = ?",
                  {pedido}),
            "Factura|FV    " + numero + "|4.0000");
  EXPECT_EQ(valor("SELECT SUM(l.leg_cantidad) FROM movinv_leg l JOIN movinv_cab_" + y +
                      " c ON c.cab_id = l.leg_cab_id WHERE c.cab_tip = 'PD' AND c.cab_num = ?",
                  {pedido}),
            "4.0000");

  // Invoicing it again: "Legalizar", opened with no customer chosen (the
  // invoice hands over none), offers the order no more: its line was taken
  // whole. Left without choosing, the invoice gets nothing.
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    const auto ofrece = [&] {
      const auto& c = d.combo("Cbonum");
      for (int i = 0; i < c.listCount(); ++i)
        if (c.list(i).rfind(pedido + " ", 0) == 0) return true;
      return false;
    };
    EXPECT_EQ(d.combo("Cbocli").listIndex(), -1);
    elegir(d, "CboCom", "PD");
    EXPECT_FALSE(ofrece());
    d.close();
  });
  h.script("FRMFACTURA", [&](Form& f) {
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    hl::click(f, "CMDLEGALIZA");
    EXPECT_EQ(f.grid("TABMOV").rows(), 1);
    f.close();
  });
  ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y + " WHERE cab_tip = 'FV' AND cab_nit = ?",
                  {kCliente}),
            "1");
  menu->close();
}

TEST_F(DiaProgramaTest, TheDemosCashierSellsAtTheRegister) {
  // TeskalERP's first login makes the administrator; then `./teskal pos`
  // makes the register's cashier and its record file.
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  menu->close();
  ASSERT_NO_FATAL_FAILURE(carpetas("pos"));
  const std::string clave = ajuste("CLAVE-CAJERO-INICIAL");
  ASSERT_EQ(clave.size(), 12u);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', tipo, suc) FROM usuarios WHERE id = 'cajero'"), "U|BOGOT");
  // The point of sale's right, which opens the register's tables to its account.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM usu_permisos WHERE id = 'cajero' AND op_tipo = 'op' AND "
                  "op_id_1 = 'P'"),
            "1");
  // The folders and files that hold passwords: their owner's only.
  const auto modo = [](const fs::path& p) {
    return static_cast<unsigned>(fs::status(p).permissions() & fs::perms::all);
  };
  EXPECT_EQ(modo(run_), 0700u);
  EXPECT_EQ(modo(pos_), 0700u);
  EXPECT_EQ(modo(run_ / "teskal.conf"), 0600u);
  EXPECT_EQ(modo(pos_ / "TeskalCONEX001POS"), 0600u);
  // A second start leaves the cashier and its password as they are.
  ASSERT_NO_FATAL_FAILURE(carpetas("pos"));
  EXPECT_EQ(ajuste("CLAVE-CAJERO-INICIAL"), clave);

  pos::registerPosForms();
  const fs::path antes = fs::current_path();
  // As ./teskal pos starts it: in its working folder, on the run folder's settings.
  fs::current_path(pos_);
  std::vector<std::string> tiquetes;
  forms::setReportPrinter([&tiquetes](const forms::ReportPrintRequest& r, std::string&) {
    tiquetes.push_back(r.dataFile);
    return true;
  });
  h.messages.clear();
  h.script("FRMPWD", [&clave](Form& f) {
    hl::type(f, "TXT-USUARIO", "cajero");
    hl::type(f, "TXT-CLAVE", clave);
    hl::click(f, "cmd-Aceptar");
  });
  // The installation's password is replaced at the first login.
  h.script("FRMCLAVEINICIAL", [](Form& f) {
    hl::type(f, "TXT-PWD2", "Cajero.Propia4");
    hl::type(f, "TXT-PWD3", "Cajero.Propia4");
    hl::click(f, "CMD-ACEPTAR");
  });
  h.script("FRMBASEDIA", [](Form& f) {
    hl::type(f, "TxtValor", "150000");
    hl::keyUp(f, vk::kEnd);
  });
  auto caja = std::make_shared<pos::MNUPOS>();
  h.show(caja);
  ASSERT_TRUE(caja->isOpen()) << mensajes();
  EXPECT_EQ(usuarioDeSesion(), "cajero");
  EXPECT_EQ(ajuste("CLAVE-CAJERO-INICIAL"), "") << "the initial password left the file";

  // Two sodas and a packet of biscuits, paid with a 10,000 note.
  std::size_t desde = h.messages.size();
  hl::click(*caja, "CMD-CANTIDAD");
  entrar(*caja, "TxtCantidad", "2");
  entrar(*caja, "TxtProducto", "7702000000018");
  entrar(*caja, "TxtProducto", "7702000000032");
  h.script("FRMEFECTIVO", [](Form& f) {
    hl::type(f, "TxtValor", "10000");
    hl::keyUp(f, vk::kEnd);
  });
  hl::click(*caja, "CMD-EFECTIVO");
  const Decimal total = caja->text("TxtTOTAL").value();
  const Decimal iva = caja->text("TXTTOTIVA").value();
  hl::press(*caja, vk::kF8);
  EXPECT_EQ(mensajes(desde), "[RETORNE CAMBIO] ");
  const std::string venta = caja->ultimaVenta().trimmed();
  ASSERT_FALSE(venta.empty());
  EXPECT_EQ(tiquetes.size(), 1u) << "the ticket printed";
  const std::string y = anio();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', crea_usuario, cab_estado) FROM movinv_cab_" + y +
                      " WHERE empresa = 1 AND cab_tip = 'FP' AND cab_num = ?",
                  {venta}),
            "cajero|Activo");
  EXPECT_EQ(filas("SELECT c.id FROM movctb_cab_" + y + " c JOIN movctb_det_" + y +
                      " d ON d.mov_id = c.id WHERE c.mov_tipo = 'FP' AND c.mov_num = ? GROUP BY "
                      "c.id HAVING SUM(d.lmov_debito) = SUM(d.lmov_credito) AND SUM(d.lmov_debito) "
                      "> 0",
                  {venta})
                .size(),
            1u)
      << "its voucher balances";
  // Its lines keep the base without VAT and the VAT the screen showed: base
  // and VAT add up to the price paid.
  const auto suma = [&](const std::string& expresion) {
    return valor("SELECT CAST(ROUND(SUM(" + expresion + ")) AS SIGNED) FROM movinv_ven_" + y +
                     " v JOIN movinv_cab_" + y +
                     " c ON c.cab_id = v.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'FP' AND "
                     "c.cab_num = ?",
                 {venta});
  };
  EXPECT_EQ(suma("v.ven_baseimp + v.ven_iva_val"), total.round(0).toString(0));
  EXPECT_EQ(suma("v.ven_iva_val"), iva.round(0).toString(0));
  EXPECT_TRUE(caja->text("TxtTOTAL").value().isZero()) << "the cleared screen";
  EXPECT_FALSE(caja->text("TXTSUBTOTNETO").value().isZero())
      << "the cleared screen keeps the last sale's net subtotal";

  // A copy of the sale, shown by the report program.
  fs::remove(kwx_);
  h.script("FRMCOPIA", [&venta](Form& f) {
    hl::type(f, "TxtNumero", venta);
    hl::keyUp(f, vk::kEnd);
  });
  desde = h.messages.size();
  hl::click(*caja, "CMD-COPIA");
  EXPECT_EQ(mensajes(desde), "");
  EXPECT_TRUE(informeMostrado()) << "kwx no mostró la copia";
  caja->close();
  forms::setReportPrinter({});
  fs::current_path(antes);
}

}  // namespace
}  // namespace teskal::dia
