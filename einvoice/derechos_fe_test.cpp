// What an ordinary user's session may do with the desk's tables and routines.
#include <gtest/gtest.h>

#include <string>

#include "einvoice/fe_fixture.h"
#include "platform/data/db_error.h"
#include "platform/data/transaction.h"

namespace teskal::einvoice::testing {
namespace {

class FeRights : public FeTest {};

TEST_F(FeRights, AnOrdinarySessionListsAndChecksButDoesNotWriteTheSettings) {
  documento(2030, "FV", "1", "2030-05-02", 900111222);
  data::Connection sesion(conexionAdo().texto.trimmed());
  const char* llamadas[] = {
      "CALL sp_fe_listafe(1, '2030/05/01', '2030/05/31', 'FV', '', 0, 'T', '')",
      "CALL sp_fe_listadsop(1, '2030/05/01', '2030/05/31', 'DS', '', 0, 'T')",
      "CALL sp_fe_lista_cab(1, '2030/05/01', '2030/05/31', 'FV', '', 0, 'D', '1')",
      "CALL sp_fe_listaprv(1, '2030/05/01', '2030/05/31', 0)",
      "CALL sp_fe_resolucion('FE')",
      "CALL sp_fe_control_consecutivo(1, 'FV', '2030/01/01', '2030/12/31')",
      "SELECT COUNT(*) FROM movinv_cab_fe_prv",
      "SELECT COUNT(*) FROM fe_rangos",
      "SELECT COUNT(*) FROM fe_config",
      "SELECT COUNT(*) FROM fe_autoridad_rangos",
      "SELECT COUNT(*) FROM fe_autoridad_software",
  };
  for (const char* l : llamadas) EXPECT_NO_THROW(data::Recordset(sesion, l)) << l;
  // The payroll's documents, with the payroll's right only.
  const char* nominas = "CALL sp_fe_listanom(1, '2030/05/01', '2030/05/31', '', 0, 'T')";
  EXPECT_THROW(data::Recordset(sesion, nominas), data::DbError);
  grant(usuario_, "op", "7", "");
  data::Connection nomina(conexionAdo().texto.trimmed());
  EXPECT_NO_THROW(data::Recordset(nomina, nominas));
  // The records and received documents only through their routines.
  EXPECT_THROW(sesion.execute("DELETE FROM movinv_cab_fe_prv WHERE id = 0"), data::DbError);
  EXPECT_THROW(sesion.execute("INSERT INTO fe_config (empresa) VALUES (1)"), data::DbError);
  EXPECT_THROW(sesion.execute("UPDATE fe_config SET fe_sw_cltec = 'x'"), data::DbError);
  // The simulated authority's ranges and software are its own: a session
  // only reads them.
  EXPECT_THROW(sesion.execute("INSERT INTO fe_autoridad_rangos (nit) VALUES (1)"), data::DbError);
  EXPECT_THROW(sesion.execute("DELETE FROM fe_autoridad_rangos"), data::DbError);
  EXPECT_THROW(sesion.execute("UPDATE fe_autoridad_software SET sw_pin = 'x'"), data::DbError);
}

// Every electronic record is created by the one writer, a definer routine:
// an ordinary session of a user who signs the company's documents (the
// sales') creates a sales document's record through it, inside its own
// transaction, which the routine leaves to it.
TEST_F(FeRights, AnOrdinarySessionCreatesARecordOnlyThroughTheWriter) {
  grant(usuario_, "op", "5", "");
  root().execute(
      "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec) "
      "VALUES (1, 'FV', '92', '2030-05-02')");
  const std::string cab = std::to_string(root().lastIdentity());
  data::Connection sesion(conexionAdo().texto.trimmed());
  const auto registros = [&] {
    data::Recordset rs(
        root(), "SELECT COUNT(*) AS n FROM movinv_cab_fe WHERE empresa = 1 AND cab_id = " + cab);
    return rs["n"].str();
  };
  const std::string crear = "CALL sp_fe_registro(1, 2030, " + cab +
                            ", 'inv', '', '', 0, '', NULL, 'cufe-1  ', 'qr', "
                            "'fv9001234560003000001092', NOW(), @fe)";
  {
    data::Transaction tx(sesion);
    sesion.execute(crear);
    // Not committed by the routine: the caller's rollback takes it back.
  }
  EXPECT_EQ(registros(), "0");
  sesion.execute(crear);
  data::Recordset rs(sesion,
                     "SELECT f.fe_cufe, f.fe_xml_nom, f.pdf_nom, f.img_nom, f.fe_origen FROM "
                     "movinv_cab_fe f WHERE f.id = @fe");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["fe_cufe"].str(), "cufe-1");
  EXPECT_EQ(rs["fe_xml_nom"].str(), "fv9001234560003000001092.xml");
  EXPECT_EQ(rs["pdf_nom"].str(), "fv9001234560003000001092.pdf");
  EXPECT_EQ(rs["img_nom"].str(), "fv9001234560003000001092.gif");
  EXPECT_EQ(rs["fe_origen"].str(), "inv");
  rs.close();
  EXPECT_EQ(registros(), "1");
}

// The note builders and the CUDE run with the session's own rights: it may
// call them and they get as far as the record, refusing a header that has none.
TEST_F(FeRights, AnOrdinarySessionRunsTheNoteBuilders) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  const struct {
    const char* llamada;
    const char* mensaje;
  } casos[] = {
      {"CALL sp_fe_genxmlnc(2030, 999999, '12345')",
       "La nota crédito no tiene registro electrónico"},
      {"CALL sp_fe_genxmlnd(2030, 999999, '12345')",
       "La nota débito no tiene registro electrónico"},
      {"CALL sp_fe_genxml(2030, 999999, '01', '12345')",
       "La factura no tiene registro electrónico"},
  };
  // sp_fe_cude hashes a note's fields with the session's own rights.
  data::Recordset cude(sesion,
                       "SELECT teskalfcufe('NC5', '2030-05-02', '10:00:00-05:00', 100, 19, 0, 0, "
                       "119, '900123456', '900111222', '12345', '2') AS c");
  EXPECT_EQ(cude["c"].str().size(), 96u);
  cude.close();
  for (const auto& c : casos) {
    try {
      sesion.execute(c.llamada);
      ADD_FAILURE() << c.llamada;
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
  }
}

// The support document's builder runs with the session's own rights: an
// ordinary user builds a payable's document, the desk's listing shows it
// under its type, and it is built again in its record.
TEST_F(FeRights, AnOrdinarySessionBuildsAndListsASupportDocument) {
  root().execute(
      "INSERT INTO empresas (cod, rsocial, nit, dv, clasenit) VALUES (1, 'Comercial Andina', "
      "900123456, 7, '31') ON DUPLICATE KEY UPDATE nit = 900123456, dv = 7, clasenit = '31'");
  root().execute(
      "UPDATE mae_comprobantes SET com_fac_ini = 1, com_fac_fin = 100 WHERE empresa = 1 AND "
      "com_cod = 'DS'");
  root().execute("INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (1, 'sw-1', '2')");
  root().execute(
      "INSERT INTO movctb_cab_2030 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, "
      "crea_usuario) VALUES (1, 'cpr', 'DS', '12', '2030-05-12', 900111222, 'ana')");
  const long long mov = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES "
      "(?, '513525', 80000, 0), (?, '233505', 0, 80000)",
      {mov, mov});

  data::Connection sesion(conexionAdo().texto.trimmed());
  long long fe = 0;
  {
    data::Recordset rs(sesion, "CALL sp_fe_genxmlds(1, 2030, ?, '05', 'N', 0, '12345')", {mov});
    fe = rs["fe_id"].int64();
  }
  ASSERT_GT(fe, 0);
  data::Recordset lista(sesion,
                        "CALL sp_fe_listadsop(1, '2030/05/01', '2030/05/31', 'DS', '', 0, 'T')");
  ASSERT_FALSE(lista.eof());
  EXPECT_EQ(lista["id"].int64(), fe);
  EXPECT_EQ(lista["cab_id"].int64(), mov);
  EXPECT_EQ(lista["cab_num"].str(), "12");
  EXPECT_EQ(lista["TER_NOMBRE"].str(), "FERRETERÍA EL CONSTRUCTOR S.A.S.");
  EXPECT_EQ(lista["img_nom"].str().substr(0, 2), "ds");
  lista.moveNext();
  EXPECT_TRUE(lista.eof());
  lista.close();
  const auto valor = [&](const std::string& sql, std::initializer_list<data::Value> p) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? std::string() : rs[0].str();
  };
  const std::string antes = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {fe});
  EXPECT_NO_THROW(
      sesion.execute("CALL sp_fe_genxmlds(1, 2030, ?, '05', 'U', ?, '54321')", {mov, fe}));
  EXPECT_NE(valor("SELECT fe_cufe FROM movinv_cab_fe WHERE id = ?", {fe}), antes)
      << "another PIN, another CUDS";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_origen = 'tes'", {}), "1");
}

// What the outside steps leave on a record, and the program's judgement of
// it, is written by the records' state routine, for one who signs the
// record's company's documents, inside the caller's transaction.
TEST_F(FeRights, TheRecordsStateChangesOnlyForWhoSignsTheCompanysDocuments) {
  root().execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_final, fe_firma_ok) VALUES "
      "(1, 2030, 4243, '', 1), (2, 2030, 4244, '', 0)");
  const auto idDe = [&](int cab) {
    data::Recordset rs(root(), "SELECT id FROM movinv_cab_fe WHERE cab_id = ?", {cab});
    return rs["id"].int64();
  };
  const long long propio = idDe(4243), ajeno = idDe(4244);
  const auto fila = [&](long long id, const char* columnas) {
    data::Recordset rs(
        root(),
        std::string("SELECT CONCAT_WS('|', ") + columnas + ") AS v FROM movinv_cab_fe WHERE id = ?",
        {id});
    return rs["v"].str();
  };
  const auto refusal = [](data::Connection& c, const std::string& sql,
                          std::initializer_list<data::Value> p) {
    try {
      c.execute(sql, p);
    } catch (const data::DbError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const std::string sinPermiso = "Su usuario no tiene permiso para firmar documentos electrónicos";
  {
    data::Connection sesion(conexionAdo().texto.trimmed());
    EXPECT_NE(
        refusal(sesion, "CALL sp_fe_estado(?, 'qr', NULL, NULL, NULL)", {propio}).find(sinPermiso),
        std::string::npos);
  }
  grant(usuario_, "op", "5", "");
  data::Connection sesion(conexionAdo().texto.trimmed());
  EXPECT_NE(
      refusal(sesion, "CALL sp_fe_estado(?, 'qr', NULL, NULL, NULL)", {ajeno}).find(sinPermiso),
      std::string::npos)
      << "another company's record";
  EXPECT_NE(refusal(sesion, "CALL sp_fe_estado(?, 'borrar', NULL, NULL, NULL)", {propio})
                .find("Paso desconocido"),
            std::string::npos);
  EXPECT_NE(refusal(sesion, "CALL sp_fe_estado(999999, 'qr', NULL, NULL, NULL)", {})
                .find("No existe el documento electrónico"),
            std::string::npos);
  {
    data::Transaction tx(sesion);
    sesion.execute("CALL sp_fe_estado(?, 'qr', NULL, NULL, NULL)", {propio});
    // Not committed by the routine: the caller's rollback takes it back.
  }
  EXPECT_EQ(fila(propio, "fe_qr_ok"), "0");

  const char* columnas =
      "fe_firma_ok, fe_zip_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_dian_ok, fe_dian_ok_consulta, "
      "fe_final, IFNULL(fe_xml_firmado, '-'), IFNULL(fe_contenedor, '-'), "
      "IFNULL(fe_dian_resp_envio, '-'), fe_dian_trackid, IFNULL(fe_dian_resp_consulta, '-'), "
      "IFNULL(fe_app_response, '-')";
  const struct {
    const char* paso;
    data::Value texto, dato, acuse;
    const char* fila;
  } pasos[] = {
      {"firmado", "<firmado/>", {}, {}, "1|0|0|0|0|0|0||<firmado/>|-|-||-|-"},
      {"zip", {}, {}, {}, "1|1|0|0|0|0|0||<firmado/>|-|-||-|-"},
      {"envio", "<rechazo/>", "t-1", {}, "1|1|0|0|0|0|0||<firmado/>|-|<rechazo/>|t-1||-"},
      {"consulta", "<estado/>", "1", {}, "1|1|0|0|0|0|1||<firmado/>|-|<rechazo/>|t-1|<estado/>|-"},
      {"envio", "<envio/>", "t-2", "<acuse/>",
       "1|1|0|0|0|0|0|true|<firmado/>|-|<envio/>|t-2||<acuse/>"},
      {"consulta",
       "<estado/>",
       "0",
       {},
       "1|1|0|0|0|0|0|true|<firmado/>|-|<envio/>|t-2|<estado/>|<acuse/>"},
      {"contenedor",
       "<ad/>",
       {},
       {},
       "1|1|0|0|0|0|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>"},
      {"qr", {}, {}, {}, "1|1|1|0|0|0|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>"},
      {"pdf", {}, {}, {}, "1|1|1|1|0|0|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>"},
      {"correo", {}, {}, {}, "1|1|1|1|1|0|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>"},
      {"aceptado",
       {},
       {},
       {},
       "1|1|1|1|1|1|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>"},
  };
  for (const auto& p : pasos) {
    sesion.execute("CALL sp_fe_estado(?, ?, ?, ?, ?)", {propio, p.paso, p.texto, p.dato, p.acuse});
    EXPECT_EQ(fila(propio, columnas), p.fila) << p.paso;
  }
  EXPECT_EQ(fila(ajeno, "fe_qr_ok"), "0");
  // Accepted, it keeps what it was accepted with: signed XML, flags and
  // code.
  const std::string aceptado =
      "El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo";
  for (const char* paso : {"firmado", "reinicio"})
    EXPECT_NE(refusal(sesion, "CALL sp_fe_estado(?, ?, '<otro/>', 't-3', NULL)", {propio, paso})
                  .find(aceptado),
              std::string::npos)
        << paso;
  EXPECT_NE(refusal(sesion, "CALL sp_fe_codigo_archivos(?, 'x', NULL, NULL, NULL, NULL)", {propio})
                .find(aceptado),
            std::string::npos);
  EXPECT_EQ(fila(propio, columnas),
            "1|1|1|1|1|1|0|true|<firmado/>|<ad/>|<envio/>|t-2|<estado/>|<acuse/>");

  // The code and its QR text, then the file names, each leaving the others,
  // on a record not yet accepted (neither mark of an acceptance).
  root().execute("UPDATE movinv_cab_fe SET fe_final = '', fe_dian_ok = 0 WHERE id = ?", {propio});
  const char* archivos = "fe_cufe, fe_qr_txt, img_nom, pdf_nom, fe_xml_nom";
  sesion.execute("CALL sp_fe_codigo_archivos(?, 'cufe-9  ', 'qr-9 ', NULL, NULL, NULL)", {propio});
  EXPECT_EQ(fila(propio, archivos), "cufe-9|qr-9|||");
  sesion.execute("CALL sp_fe_codigo_archivos(?, NULL, 'qr-10', 'a.gif', 'a.pdf', 'a.xml')",
                 {propio});
  EXPECT_EQ(fila(propio, archivos), "cufe-9|qr-10|a.gif|a.pdf|a.xml");
  EXPECT_NE(refusal(sesion, "CALL sp_fe_codigo_archivos(?, 'x', NULL, NULL, NULL, NULL)", {ajeno})
                .find(sinPermiso),
            std::string::npos);
  root().execute("UPDATE movinv_cab_fe SET fe_final = 'true', fe_dian_ok = 1 WHERE id = ?",
                 {propio});

  // Taken away only while not accepted, and only the company's.
  const auto borrar = [&](long long id) {
    sesion.execute("CALL sp_fe_borrar(?, @fe_borrados)", {id});
    data::Recordset rs(sesion, "SELECT @fe_borrados AS n", {});
    return rs["n"].int64();
  };
  EXPECT_EQ(borrar(propio), 0) << "accepted";
  EXPECT_NE(refusal(sesion, "CALL sp_fe_borrar(?, @fe_borrados)", {ajeno}).find("permiso"),
            std::string::npos);
  // Either mark is the acceptance: the record goes only once both are clear.
  root().execute("UPDATE movinv_cab_fe SET fe_final = '' WHERE id = ?", {propio});
  EXPECT_EQ(borrar(propio), 0) << "accepted by its answer";
  root().execute("UPDATE movinv_cab_fe SET fe_dian_ok = 0 WHERE id = ?", {propio});
  EXPECT_EQ(borrar(propio), 1);
  EXPECT_EQ(borrar(propio), 0) << "gone";
  EXPECT_EQ(fila(ajeno, "fe_qr_ok"), "0");
}

// A received document's event and the documents loaded are written by their
// routines, for one who holds the company's electronic documents.
TEST_F(FeRights, AnEventsStateAndAReceivedDocumentAreWrittenByTheirRoutines) {
  const auto trabajoNuevo = [&] {
    root().execute("INSERT INTO tmp_control_feprov (tmp_crea_usuario) VALUES (?)", {usuario_});
    return static_cast<long long>(root().lastIdentity());
  };
  const long long trabajo = trabajoNuevo(), otro = trabajoNuevo();
  const auto valor = [&](const std::string& sql, std::initializer_list<data::Value> p) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? std::string() : rs[0].str();
  };
  const std::string cargar =
      "CALL sp_fe_recibido(?, 1, 'abc123', 'FP7', '2030-05-02', 800555666, 'PROVEEDOR', '11001', "
      "'', '', '<Invoice/>')";
  {
    data::Connection sesion(conexionAdo().texto.trimmed());
    EXPECT_THROW(sesion.execute(cargar, {trabajo}), data::DbError);
  }
  grant(usuario_, "op", "5", "");
  data::Connection sesion(conexionAdo().texto.trimmed());
  sesion.execute(cargar, {trabajo});
  const std::string prv =
      valor("SELECT id FROM movinv_cab_fe_prv WHERE empresa = 1 AND fep_cufe = 'abc123'", {});
  ASSERT_FALSE(prv.empty());
  EXPECT_EQ(valor("SELECT CONCAT(tmp_pid, '|', tmp_pmensaje) FROM tmp_control_feprov WHERE "
                  "tmp_id = ?",
                  {trabajo}),
            prv + "|");
  // The same code again is refused by its key; the work row is told why.
  try {
    sesion.execute(cargar, {otro});
    ADD_FAILURE() << "loaded twice";
  } catch (const data::DbError& e) {
    EXPECT_EQ(e.number(), 1062u);
  }
  sesion.execute("CALL sp_fe_recibido_rechazo(?, 'ya cargado')", {otro});
  EXPECT_EQ(valor("SELECT CONCAT(tmp_pid, '|', tmp_pmensaje) FROM tmp_control_feprov WHERE "
                  "tmp_id = ?",
                  {otro}),
            "0|ya cargado");

  root().execute(
      "INSERT INTO movinv_cab_fe_prv_eve (prv_id, evento, eve_xml) VALUES (?, '030', "
      "'<ApplicationResponse/>')",
      {prv});
  const auto evento = [&] {
    return valor(
        "SELECT CONCAT_WS('|', IFNULL(e.eve_xml_firmado, '-'), e.eve_aceptado, "
        "IFNULL(p.fep_030_res, '-'), IFNULL(p.fep_032_res, '-')) FROM "
        "movinv_cab_fe_prv_eve e JOIN movinv_cab_fe_prv p ON p.id = e.prv_id WHERE "
        "e.prv_id = ? AND e.evento = '030'",
        {prv});
  };
  const struct {
    const char* paso;
    const char* texto;
    const char* fila;
  } pasos[] = {
      {"firmado", "<firmado/>", "<firmado/>|0|-|-"},
      {"respuesta", "<rechazo/>", "<firmado/>|0|<rechazo/>|-"},
      {"aceptado", "<acuse/>", "<firmado/>|1|<acuse/>|-"},
  };
  for (const auto& p : pasos) {
    sesion.execute("CALL sp_fe_estado_evento(?, '030', ?, ?)", {prv, p.paso, p.texto});
    EXPECT_EQ(evento(), p.fila) << p.paso;
  }
  // The flags follow the stored answers' status codes, 030's accepted.
  sesion.execute(
      "CALL sp_fe_estado_evento(?, '030', 'aceptado', '<s><b:StatusCode>00</b:StatusCode></s>')",
      {prv});
  sesion.execute("CALL sp_fe_estado_evento(?, '030', 'banderas', NULL)", {prv});
  EXPECT_EQ(valor("SELECT CONCAT(fep_030, fep_031, fep_032, fep_033, fep_034, si_arc, si_rej, "
                  "si_rbs, si_ace) FROM movinv_cab_fe_prv WHERE id = ?",
                  {prv}),
            "100000000");
  // An event the document does not have is none to write.
  EXPECT_THROW(sesion.execute("CALL sp_fe_estado_evento(?, '032', 'firmado', 'x')", {prv}),
               data::DbError);
}

}  // namespace
}  // namespace teskal::einvoice::testing
