// The electronic payroll as the database builds it (sp_nom_electronica,
// sp_fe_genxmlnom, sp_fe_genxmlnomaj): each line's concept kind in its
// element, every document and adjustment valid against the annex's schemas,
// the CUNE the stand-in's own recomputation, the numbering, and the
// generation's date and time in Colombian legal time.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/data/transaction.h"
#include "platform/outside/taxwire/cufe.h"
#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"

namespace teskal::taxwire {
namespace {

using prueba::kEmpresa;

constexpr const char* kEsquemaNomina = "maindoc/NominaIndividualElectronicaXSDV1.0.6.xsd";
constexpr const char* kEsquemaAjuste = "maindoc/NominaIndividualDeAjusteElectronicaXSDV1.0.6.xsd";

// March 2026 paid by fortnights (periods 5 and 6) to 3001 (every kind of
// novelty), 3002 (integral salary) and 3003 (retired on 31 March); the
// payroll type NE (range 1 to 5) and the adjustments' NA.
class NominaPrueba : public prueba::FacturaPrueba {
 protected:
  static void SetUpTestSuite() {
    FacturaPrueba::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "UPDATE fe_config SET fe_sw_id_nom = '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', "
        "fe_sw_amb_nom = '2' WHERE empresa = ?",
        {kEmpresa});
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_nom_liq, com_nom_aj, "
        "com_fac_pref, com_fac_ini, com_fac_fin, com_prox) VALUES (?, 'NE', 'Nómina "
        "electrónica', 1, 0, 'NE', 1, 5, 1), (?, 'NA', 'Ajuste de nómina', 0, 1, 'NA', 1, 99, 1)",
        {kEmpresa, kEmpresa});
    c.execute(
        "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
        "nconc_valbase, nconc_tipo_val, nconc_horas_base, nconc_recargo) VALUES "
        "(?, 1, 'SUELDO', 'DEV', '+', 1, 'V', 0, ''), (?, 2, 'AUXILIO', 'DEV', '+', 0, 'V', 0, ''),"
        "(?, 40, 'PRIMA', 'DEV', '+', 0, 'V', 0, ''), (?, 50, 'SALUD', 'DED', '-', 0, 'V', 0, ''),"
        "(?, 51, 'PENSION', 'DED', '-', 0, 'V', 0, ''), (?, 52, 'FSP', 'DED', '-', 0, 'V', 0, ''),"
        "(?, 99, 'NETO', 'NETO', '+', 0, 'V', 0, ''),"
        "(?, 10, 'HED', 'DEV', '+', 1, 'H', 100, 'RECARGO-EXTRA-DIURNA'),"
        "(?, 14, 'HEN', 'DEV', '+', 1, 'H', 100, 'RECARGO-EXTRA-NOCTURNA'),"
        "(?, 11, 'HRN', 'DEV', '+', 1, 'H', 0, 'RECARGO-NOCTURNO'),"
        "(?, 15, 'HEDDF', 'DEV', '+', 1, 'H', 100, "
        "'RECARGO-EXTRA-DIURNA,RECARGO-DESCANSO-OBLIGATORIO'),"
        "(?, 12, 'HRDDF', 'DEV', '+', 1, 'H', 0, 'RECARGO-DESCANSO-OBLIGATORIO'),"
        "(?, 16, 'HENDF', 'DEV', '+', 1, 'H', 100, "
        "'RECARGO-EXTRA-NOCTURNA,RECARGO-DESCANSO-OBLIGATORIO'),"
        "(?, 13, 'HRNDF', 'DEV', '+', 1, 'H', 0, 'RECARGO-NOCTURNO,RECARGO-DESCANSO-OBLIGATORIO'),"
        "(?, 60, 'RETENCION', 'RTEFT', '-', 0, 'V', 0, ''),"
        "(?, 61, 'BONIFICACION <NS> & mas', 'DEV', '+', 0, 'V', 0, ''),"
        "(?, 62, 'LIBRANZA', 'DED', '-', 0, 'V', 0, ''),"
        "(?, 63, 'PRÉSTAMO EMPRESA', 'PRESN', '-', 0, 'V', 0, ''),"
        "(?, 70, 'INCAPACIDAD', 'INCAG', '+', 1, 'V', 0, ''),"
        "(?, 71, 'VACACIONES', 'PPVAC', '+', 1, 'V', 0, '')",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa,
         kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa,
         kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    for (int nit : {3001, 3002, 3003})
      c.execute(
          "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
          "TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_DEPTO, TER_MUNI) VALUES (?, 0, "
          "'13', 'PÉREZ GÓMEZ MARÍA JOSÉ', 'MARÍA', 'JOSÉ', 'PÉREZ', 'GÓMEZ', 'Calle 5 # 1-2', "
          "'05', '001')",
          {nit});
    c.execute(
        "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, tip_sal, "
        "tip_contrato, per_pago, fec_ini, fec_fin, bco_num) VALUES "
        "(?, 3001, 'A', 3000000, 'C', 'F', 'Q', '2024-02-01', NULL, '123-45'), "
        "(?, 3002, 'A', 22000000, 'I', 'I', 'Q', '2025-01-01', NULL, ''), "
        "(?, 3003, 'R', 1750905, 'C', 'A', 'Q', '2026-01-15', '2026-03-31', '')",
        {kEmpresa, kEmpresa, kEmpresa});
    for (int q : {5, 6}) {
      c.execute(
          "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, "
          "cab_fecha) VALUES (?, 2026, 'Quincenal', ?, ?)",
          {kEmpresa, q, q == 5 ? "2026-03-15" : "2026-03-31"});
      const auto cab = c.lastIdentity();
      const auto linea = [&](long long nit, int conc, const char* tmov, int dias, const char* can,
                             const char* valor, const char* ini = nullptr) {
        c.execute(
            "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_fecingreso, det_tipocto, "
            "det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias, det_can, "
            "det_valtot) VALUES (?, ?, NULL, 'F', 0, ?, ?, ?, ?, ?, ?, ?)",
            {cab, nit, conc, tmov, ini ? data::Value(ini) : data::Value(),
             ini ? data::Value(ini) : data::Value(), dias, can, valor});
      };
      for (long long nit : {3001LL, 3002LL, 3003LL}) {
        // 3001 takes three days of vacation in the second fortnight: 12 days
        // of salary in it.
        const bool vacaciones = nit == 3001 && q == 6;
        linea(nit, 1, "S", vacaciones ? 12 : 15, "1",
              nit == 3002  ? "11000000"
              : vacaciones ? "1200000"
                           : "1500000");
        if (nit != 3002) linea(nit, 2, "S", 15, "1", "124547.50");
        linea(nit, 50, "R", 0, "1", "60000");
        linea(nit, 51, "R", 0, "1", "60000");
        linea(nit, 99, "T", 15, "0", "0");
      }
      if (q == 6) {
        for (int h : {10, 14, 11, 15, 12, 16, 13})
          linea(3001, h, "S", 0, "2", "31250", "2026-03-20");
        linea(3001, 60, "R", 0, "1", "150000");
        linea(3001, 61, "S", 0, "1", "100000");
        linea(3001, 62, "R", 0, "1", "50000");
        linea(3001, 63, "R", 0, "1", "80000.5");
        linea(3001, 70, "S", 2, "1", "200000", "2026-03-24");
        linea(3001, 71, "S", 3, "1", "300000", "2026-03-25");
        linea(3002, 52, "R", 0, "1", "154000");
      }
    }
    c.execute("CALL sp_nom_electronica(?, 2026, 3)", {kEmpresa});
    mes_ = c.lastIdentity();
    data::Recordset rs(c,
                       "SELECT cab_id FROM nom_liqempl_cab WHERE empresa = ? AND cab_frecuencia = "
                       "'Electronica' AND cab_periodo = 3",
                       {kEmpresa});
    mes_ = static_cast<std::uint64_t>(rs["cab_id"].int64());
  }

  // The XML of the month's document for every employee, in one transaction.
  void generar(std::uint64_t empleado = 0) {
    data::Transaction tx(conn());
    conn().execute("CALL sp_fe_genxmlnom(?, ?, ?, 0, ?)", {kEmpresa, mes_, empleado, prueba::kPin});
    tx.commit();
  }
  void ajustar(std::uint64_t empleado) {
    data::Transaction tx(conn());
    conn().execute("CALL sp_fe_genxmlnomaj(?, ?, ?, ?)", {kEmpresa, mes_, empleado, prueba::kPin});
    tx.commit();
  }
  std::uint64_t registroDe(std::uint64_t empleado, const char* tipo) {
    data::Recordset rs(conn(),
                       "SELECT MAX(id) AS id FROM movinv_cab_fe WHERE cab_id = ? AND fe_nit = ? "
                       "AND fe_nom_tipo = ?",
                       {mes_, empleado, tipo});
    return rs.eof() || rs["id"].isNull() ? 0 : static_cast<std::uint64_t>(rs["id"].int64());
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(conn(), sql);
    return rs.eof() || rs[0].isNull() ? "" : rs[0].str();
  }
  // The CUNE the stand-in works out from the document's own fields.
  static std::string cuneRecalculado(const DocumentoXml& doc) {
    std::string falta;
    auto d = datosCune(doc, falta);
    EXPECT_TRUE(d) << falta;
    if (!d) return "";
    d->softwarePin = "12345";
    return cune(*d);
  }
  void reiniciar() {
    conn().execute("DELETE FROM movinv_cab_fe WHERE fe_origen = 'nom'");
    conn().execute("DELETE FROM nom_liqempl_detaj");
    conn().execute("UPDATE nom_liqempl_cab SET cab_electronica = 0");
    conn().execute(
        "UPDATE mae_comprobantes SET com_prox = 1 WHERE empresa = ? AND com_cod IN ('NE', 'NA')",
        {kEmpresa});
    conn().execute("DELETE FROM sys_contadores WHERE contador LIKE 'nomfe %'");
  }

  // The schema's verdict on the document as the signer sends it: the builder
  // leaves the signature's extension empty (the signer fills it), so the
  // schema judges it with something in its place.
  static os::ProcessResult validar(const std::string& xml, const char* esquema) {
    std::string firmado = xml;
    const std::string vacia = "<ext:UBLExtensions></ext:UBLExtensions>";
    const auto p = firmado.find(vacia);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos)
      firmado.replace(p, vacia.size(),
                      "<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent><f:Firma "
                      "xmlns:f=\"urn:prueba\"/>"
                      "</ext:ExtensionContent></ext:UBLExtension></ext:UBLExtensions>");
    return xmllint(firmado, esquema);
  }

  static std::uint64_t mes_;
};
std::uint64_t NominaPrueba::mes_ = 0;

// Every text the month's build writes (each document's XML, CUNE, QR text,
// files' names and generation time, new and built again, and the adjustment
// new and built again, and one of no lines) byte for byte as kept, at a fixed
// clock: how the statement is shaped changes none of it. The month holds every
// kind of line, a concept whose name needs escaping and employees whose texts
// need none.
TEST_F(NominaPrueba, LosTextosDelMesSonLosGuardados) {
  reiniciar();
  std::string texto;
  {
    data::Transaction tx(conn());
    // The test's own connection: its clock fixed goes with it.
    conn().execute("SET timestamp = 1775143530");  // 2026-04-02 10:25:30 legal time
    const auto mes = [&] {
      conn().execute("CALL sp_fe_genxmlnom(?, ?, 0, 0, ?)", {kEmpresa, mes_, prueba::kPin});
    };
    const auto ajuste = [&] {
      conn().execute("CALL sp_fe_genxmlnomaj(?, ?, 3001, ?)", {kEmpresa, mes_, prueba::kPin});
    };
    mes();
    ajuste();
    ajuste();
    mes();
    // An adjustment whose copy holds no lines: the document of no earnings.
    conn().execute("DELETE FROM nom_liqempl_det WHERE cab_id = ? AND det_nitempl = 3003", {mes_});
    conn().execute("CALL sp_fe_genxmlnomaj(?, ?, 3003, ?)", {kEmpresa, mes_, prueba::kPin});
    for (data::Recordset rs(
             conn(),
             "SELECT CONCAT_WS(CHAR(10), f.fe_tip, f.fe_num, f.fe_nit, f.fe_nom_tipo, "
             "IFNULL(p.fe_num, '-'), f.fe_cufe, f.fe_qr_txt, f.img_nom, f.pdf_nom, "
             "f.fe_xml_nom, f.fe_nom_fecgen, f.fe_xml_ok, f.fe_xml) AS r "
             "FROM movinv_cab_fe f LEFT JOIN movinv_cab_fe p ON p.id = f.fe_nom_pred "
             "WHERE f.cab_id = ? AND f.fe_origen = 'nom' ORDER BY f.id",
             {mes_});
         !rs.eof(); rs.moveNext())
      texto += rs["r"].str() + "\n\n";
  }
  prueba::comoElGuardado(conn(), texto, std::string(TAXWIRE_TESTDATA) + "/nomina_del_mes.sha256");
}

TEST_F(NominaPrueba, ElMesSumaSusQuincenasPorEmpleadoYConcepto) {
  EXPECT_EQ(valor("SELECT CONCAT(cab_ano, '/', cab_periodo, ' ', cab_fecha) FROM nom_liqempl_cab "
                  "WHERE cab_id = " +
                  std::to_string(mes_)),
            "2026/3 2026-03-31");
  const struct {
    int empleado, concepto;
    const char* valor;
  } casos[] = {{3001, 1, "2700000.000"}, {3001, 2, "249095.000"},  {3002, 1, "22000000.000"},
               {3001, 10, "31250.000"},  {3001, 60, "150000.000"}, {3003, 50, "120000.000"}};
  for (const auto& c : casos)
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(det_valtot) FROM nom_liqempl_det WHERE cab_id = " +
                    std::to_string(mes_) + " AND det_nitempl = " + std::to_string(c.empleado) +
                    " AND det_conc = " + std::to_string(c.concepto)),
              c.valor)
        << c.empleado << "/" << c.concepto;
  EXPECT_EQ(valor("SELECT SUM(det_dias) FROM nom_liqempl_det WHERE det_tmov = 'T' AND cab_id = " +
                  std::to_string(mes_) + " AND det_nitempl = 3001"),
            "30");
  // A month without settlements is refused, naming it.
  try {
    conn().execute("CALL sp_nom_electronica(?, 2026, 4)", {kEmpresa});
    ADD_FAILURE() << "consolidó un mes sin liquidaciones";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("Abril de 2026"), std::string::npos) << e.what();
  }
}

TEST_F(NominaPrueba, CadaConceptoEnSuElementoYElDocumentoValidoConSuCune) {
  reiniciar();
  generar();
  EXPECT_EQ(
      valor("SELECT cab_electronica FROM nom_liqempl_cab WHERE cab_id = " + std::to_string(mes_)),
      "1");
  for (std::uint64_t nit : {3001u, 3002u, 3003u}) {
    SCOPED_TRACE(nit);
    const auto id = registroDe(nit, "102");
    ASSERT_NE(id, 0u);
    const std::string texto = columna(id, "fe_xml");
    const auto r = validar(texto, kEsquemaNomina);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << texto;
    const DocumentoXml doc(texto);
    ASSERT_TRUE(doc.leido()) << doc.error();
    EXPECT_EQ(doc.texto("/ni:NominaIndividual/ni:InformacionGeneral/@CUNE").value_or(""),
              columna(id, "fe_cufe"));
    EXPECT_EQ(cuneRecalculado(doc), columna(id, "fe_cufe"));
  }
  const DocumentoXml doc(columna(registroDe(3001, "102"), "fe_xml"));
  const auto t = [&](const std::string& x) {
    return doc.texto(("/ni:NominaIndividual/ni:" + x).c_str()).value_or("<ausente>");
  };
  const struct {
    const char *ruta, *valor;
  } casos[] = {
      // 27 days paid as worked (the total line says 30): the vacation's 3
      // go under Vacaciones only.
      {"Devengados/ni:Basico/@SueldoTrabajado", "2700000.000"},
      {"Devengados/ni:Basico/@DiasTrabajados", "27"},
      {"Devengados/ni:Transporte/@AuxilioTransporte", "249095.000"},
      {"Devengados/ni:HEDs/ni:HED/@Pago", "31250.000"},
      {"Devengados/ni:HEDs/ni:HED/@Porcentaje", "25.00"},
      {"Devengados/ni:HENs/ni:HEN/@Porcentaje", "75.00"},
      {"Devengados/ni:HRNs/ni:HRN/@Porcentaje", "35.00"},
      {"Devengados/ni:HEDDFs/ni:HEDDF/@Cantidad", "2.00"},
      {"Devengados/ni:HRDDFs/ni:HRDDF/@Pago", "31250.000"},
      {"Devengados/ni:HENDFs/ni:HENDF/@Pago", "31250.000"},
      {"Devengados/ni:HRNDFs/ni:HRNDF/@Pago", "31250.000"},
      {"Devengados/ni:Vacaciones/ni:VacacionesComunes/@Cantidad", "3"},
      {"Devengados/ni:Vacaciones/ni:VacacionesComunes/@Pago", "300000.000"},
      {"Devengados/ni:Incapacidades/ni:Incapacidad/@Tipo", "1"},
      {"Devengados/ni:Incapacidades/ni:Incapacidad/@FechaInicio", "2026-03-24"},
      {"Devengados/ni:OtrosConceptos/ni:OtroConcepto/@DescripcionConcepto",
       "BONIFICACION <NS> & mas"},
      {"Devengados/ni:OtrosConceptos/ni:OtroConcepto/@ConceptoNS", "100000.000"},
      {"Deducciones/ni:Salud/@Deduccion", "120000.000"},
      {"Deducciones/ni:FondoPension/@Deduccion", "120000.000"},
      // The loan's instalment is the worker's debt to the employer.
      {"Deducciones/ni:OtrasDeducciones/ni:OtraDeduccion", "50000.000"},
      {"Deducciones/ni:OtrasDeducciones/ni:OtraDeduccion[2]", "<ausente>"},
      {"Deducciones/ni:RetencionFuente", "150000.000"},
      {"Deducciones/ni:Deuda", "80000.500"},
      // The totals are hashed into the CUNE with two decimals.
      {"DevengadosTotal", "3767845.00"},
      {"DeduccionesTotal", "520000.50"},
      {"ComprobanteTotal", "3247844.50"},
      {"Trabajador/@TipoContrato", "1"},
      {"Trabajador/@SalarioIntegral", "false"},
      {"Trabajador/@PrimerApellido", "PÉREZ"},
      {"Trabajador/@OtrosNombres", "JOSÉ"},
      {"Pago/@Metodo", "42"},
      {"InformacionGeneral/@PeriodoNomina", "5"},
      {"InformacionGeneral/@TipoXML", "102"},
      {"Periodo/@FechaLiquidacionInicio", "2026-03-01"},
      {"Periodo/@FechaLiquidacionFin", "2026-03-31"},
      {"Periodo/@TiempoLaborado", "790"},
      {"NumeroSecuenciaXML/@Numero", "NE1"},
  };
  for (const auto& c : casos) EXPECT_EQ(t(c.ruta), c.valor) << c.ruta;
  const DocumentoXml integral(columna(registroDe(3002, "102"), "fe_xml"));
  EXPECT_EQ(integral.texto("/ni:NominaIndividual/ni:Trabajador/@SalarioIntegral").value_or(""),
            "true");
  EXPECT_EQ(
      integral.texto("/ni:NominaIndividual/ni:Deducciones/ni:FondoSP/@DeduccionSP").value_or(""),
      "154000.000");
  const DocumentoXml retirado(columna(registroDe(3003, "102"), "fe_xml"));
  EXPECT_EQ(retirado.texto("/ni:NominaIndividual/ni:Periodo/@FechaRetiro").value_or(""),
            "2026-03-31");
  EXPECT_EQ(retirado.texto("/ni:NominaIndividual/ni:Trabajador/@TipoContrato").value_or(""), "4");
}

// An hours line split by its clock time names its own surcharges and
// percentage: two split lines of one concept, day and percentage go each to
// the element of its own surcharges, once, beside the concept's unsplit line
// with the parameters' percentage.
TEST_F(NominaPrueba, LasHorasPartidasVanAlElementoDeSusPropiosRecargos) {
  reiniciar();
  data::Connection& c = conn();
  c.execute(
      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
      "VALUES (?, 2026, 'Electronica', 4, '2026-04-30')",
      {kEmpresa});
  const auto cab = c.lastIdentity();
  c.execute(
      "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc, det_tmov, det_fecini, "
      "det_dias, det_can, det_valtot, det_recargo, det_pctrec) VALUES "
      "(?, 3003, 1, 'S', NULL, 30, 1, 1750905, '', NULL), "
      "(?, 3003, 11, 'S', '2026-04-10', 0, 1, 5000, '', NULL), "
      "(?, 3003, 11, 'S', '2026-04-10', 0, 2, 10000, 'RECARGO-NOCTURNO', 35), "
      "(?, 3003, 11, 'S', '2026-04-10', 0, 3, 20000, 'RECARGO-DESCANSO-OBLIGATORIO', 35)",
      {cab, cab, cab, cab});
  {
    data::Transaction tx(c);
    c.execute("CALL sp_fe_genxmlnom(?, ?, 0, 0, ?)", {kEmpresa, cab, prueba::kPin});
    tx.commit();
  }
  data::Recordset rs(c, "SELECT fe_xml FROM movinv_cab_fe WHERE cab_id = ? AND fe_nit = 3003",
                     {cab});
  ASSERT_FALSE(rs.eof());
  const DocumentoXml doc(rs["fe_xml"].str());
  rs.close();
  c.execute("DELETE FROM nom_liqempl_cab WHERE cab_id = ?", {cab});
  const struct {
    const char *ruta, *valor;
  } casos[] = {
      {"HRNs/ni:HRN[1]/@Pago", "5000.000"},        {"HRNs/ni:HRN[1]/@Porcentaje", "35.00"},
      {"HRNs/ni:HRN[2]/@Pago", "10000.000"},       {"HRNs/ni:HRN[2]/@Cantidad", "2.00"},
      {"HRNs/ni:HRN[3]/@Pago", "<ausente>"},       {"HRDDFs/ni:HRDDF[1]/@Pago", "20000.000"},
      {"HRDDFs/ni:HRDDF[1]/@Porcentaje", "35.00"}, {"HRDDFs/ni:HRDDF[2]/@Pago", "<ausente>"},
  };
  for (const auto& x : casos)
    EXPECT_EQ(doc.texto(("/ni:NominaIndividual/ni:Devengados/ni:" + std::string(x.ruta)).c_str())
                  .value_or("<ausente>"),
              x.valor)
        << x.ruta;
}

// The server's clock at 04:30 UTC of 2 April is still 1 April, 23:30, in
// Colombia: the document is dated so, and its CUNE hashes that.
TEST_F(NominaPrueba, FechaYHoraDeGeneracionEnHoraLegalColombiana) {
  reiniciar();
  conn().execute("SET TIMESTAMP = 1775104200");  // 2026-04-02 04:30:00 UTC
  generar(3001);
  conn().execute("SET TIMESTAMP = DEFAULT");
  const auto id = registroDe(3001, "102");
  const DocumentoXml doc(columna(id, "fe_xml"));
  EXPECT_EQ(doc.texto("/ni:NominaIndividual/ni:InformacionGeneral/@FechaGen").value_or(""),
            "2026-04-01");
  EXPECT_EQ(doc.texto("/ni:NominaIndividual/ni:InformacionGeneral/@HoraGen").value_or(""),
            "23:30:00-05:00");
  EXPECT_EQ(doc.texto("/ni:NominaIndividual/ni:Periodo/@FechaGen").value_or(""), "2026-04-01");
  EXPECT_EQ(cuneRecalculado(doc), columna(id, "fe_cufe"));
}

// The month built again: each document starts again from its signature, the
// later steps' flags at 0, its XML's and its PDF's as they were.
TEST_F(NominaPrueba, ElMesRehechoVuelveALaFirmaYConservaElPdf) {
  reiniciar();
  generar();
  const auto id = registroDe(3001, "102");
  ASSERT_NE(id, 0u);
  const std::string banderas =
      "SELECT CONCAT(fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_dian_ok_consulta, "
      "fe_qr_ok, fe_pdf_ok, fe_mail_ok) FROM movinv_cab_fe WHERE id = " +
      std::to_string(id);
  for (const char* pdf : {"1", "0"}) {
    SCOPED_TRACE(pdf);
    conn().execute(
        "UPDATE movinv_cab_fe SET fe_firma_ok = 1, fe_zip_ok = 1, fe_dian_ok_consulta = 1, "
        "fe_qr_ok = 1, fe_pdf_ok = ?, fe_mail_ok = 1 WHERE id = ?",
        {pdf, id});
    generar();
    EXPECT_EQ(registroDe(3001, "102"), id);
    EXPECT_EQ(valor(banderas), std::string("100000") + pdf + "0");
  }
}

TEST_F(NominaPrueba, ElAjusteReemplazaAlPredecesorYEsValido) {
  reiniciar();
  generar();
  const auto original = registroDe(3001, "102");
  // The payslip corrected after the document: the adjustment carries it.
  conn().execute(
      "UPDATE nom_liqempl_det SET det_valtot = 3100000 WHERE cab_id = ? AND "
      "det_nitempl = 3001 AND det_conc = 1",
      {mes_});
  ajustar(3001);
  const auto ajuste = registroDe(3001, "103");
  ASSERT_NE(ajuste, 0u);
  const std::string texto = columna(ajuste, "fe_xml");
  const auto r = validar(texto, kEsquemaAjuste);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0) << texto;
  const DocumentoXml doc(texto);
  const std::string b = "/nia:NominaIndividualDeAjuste/nia:Reemplazar/nia:";
  const auto t = [&](const std::string& x) { return doc.texto((b + x).c_str()).value_or(""); };
  EXPECT_EQ(t("ReemplazandoPredecesor/@NumeroPred"), "NE1");
  EXPECT_EQ(t("ReemplazandoPredecesor/@CUNEPred"), columna(original, "fe_cufe"));
  EXPECT_EQ(t("ReemplazandoPredecesor/@FechaGenPred"),
            valor("SELECT DATE(fe_nom_fecgen) FROM movinv_cab_fe WHERE id = " +
                  std::to_string(original)));
  EXPECT_EQ(t("NumeroSecuenciaXML/@Numero"), "NA1");
  EXPECT_EQ(t("InformacionGeneral/@TipoXML"), "103");
  EXPECT_EQ(t("Devengados/nia:Basico/@SueldoTrabajado"), "3100000.000");
  EXPECT_EQ(cuneRecalculado(doc), columna(ajuste, "fe_cufe"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_detaj WHERE det_nitempl = 3001"),
            valor("SELECT COUNT(*) FROM nom_liqempl_det WHERE det_nitempl = 3001 AND cab_id = " +
                  std::to_string(mes_)));
  // Not accepted yet: built again in its own record and number.
  ajustar(3001);
  EXPECT_EQ(registroDe(3001, "103"), ajuste);
  EXPECT_EQ(columna(ajuste, "fe_num"), "1");
  // Accepted: the next adjustment replaces it.
  conn().execute("UPDATE movinv_cab_fe SET fe_dian_ok = 1 WHERE id = ?", {ajuste});
  ajustar(3001);
  const auto segundo = registroDe(3001, "103");
  EXPECT_NE(segundo, ajuste);
  const DocumentoXml otro(columna(segundo, "fe_xml"));
  EXPECT_EQ(otro.texto((b + "ReemplazandoPredecesor/@NumeroPred").c_str()).value_or(""), "NA1");
  // A document whose generation time was never kept (written before the
  // builder) cannot be named as replaced: refused, nothing stored.
  conn().execute("UPDATE movinv_cab_fe SET fe_nom_fecgen = NULL WHERE id = ?", {segundo});
  conn().execute("UPDATE movinv_cab_fe SET fe_dian_ok = 1 WHERE id = ?", {segundo});
  try {
    ajustar(3001);
    ADD_FAILURE() << "ajustó sin la fecha del documento que reemplaza";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("faltan datos"), std::string::npos) << e.what();
  }
  EXPECT_EQ(registroDe(3001, "103"), segundo);
  // The original is not built again once one of its records was accepted.
  try {
    generar();
    ADD_FAILURE() << "regeneró un documento aceptado";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("NA 1 del empleado 3001 ya fue aceptado"),
              std::string::npos)
        << e.what();
  }
}

// Numbers follow one another, two builders at once get different ones, and a
// number past the type's range is refused with nothing left behind.
TEST_F(NominaPrueba, NumeracionConsecutivaConcurrenteYHastaElFinDelRango) {
  reiniciar();
  // The type's voucher counter numbers its ledger vouchers: the documents
  // keep their own sequence whatever it stands at.
  conn().execute("UPDATE mae_comprobantes SET com_prox = 40 WHERE empresa = ? AND com_cod = 'NE'",
                 {kEmpresa});
  generar();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(fe_num ORDER BY fe_nit) FROM movinv_cab_fe WHERE "
                  "fe_origen = 'nom'"),
            "1,2,3");
  // Built again: the same records and numbers.
  generar();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(fe_num ORDER BY fe_nit) FROM movinv_cab_fe WHERE "
                  "fe_origen = 'nom'"),
            "1,2,3");
  // Two sessions at once on two other settlements (the fortnights).
  const std::string q5 = valor(
      "SELECT cab_id FROM nom_liqempl_cab WHERE cab_frecuencia = "
      "'Quincenal' AND cab_periodo = 5 AND empresa = " +
      std::to_string(kEmpresa));
  std::string errorOtra;
  std::thread otra([&] {
    try {
      data::Connection c(connectionText());
      data::Transaction tx(c);
      c.execute("CALL sp_fe_genxmlnom(?, ?, 3001, 0, ?)", {kEmpresa, q5, prueba::kPin});
      tx.commit();
    } catch (const std::exception& e) {
      errorOtra = e.what();
    }
  });
  {
    data::Transaction tx(conn());
    conn().execute("CALL sp_fe_genxmlnom(?, ?, 3002, 0, ?)", {kEmpresa, q5, prueba::kPin});
    tx.commit();
  }
  otra.join();
  EXPECT_EQ(errorOtra, "");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(fe_num ORDER BY fe_num) FROM movinv_cab_fe WHERE "
                  "fe_origen = 'nom'"),
            "1,2,3,4,5");
  // The range ends at 5: the third employee of the fortnight gets past it.
  try {
    data::Transaction tx(conn());
    conn().execute("CALL sp_fe_genxmlnom(?, ?, 0, 0, ?)", {kEmpresa, q5, prueba::kPin});
    tx.commit();
    ADD_FAILURE() << "numeró fuera del rango";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("fuera del rango autorizado"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_origen = 'nom'"), "5");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NE' AND empresa = " +
                  std::to_string(kEmpresa)),
            "40");
  EXPECT_EQ(valor("SELECT prox FROM sys_contadores WHERE contador = 'nomfe " +
                  std::to_string(kEmpresa) + " NE'"),
            "6");
}

}  // namespace
}  // namespace teskal::taxwire
