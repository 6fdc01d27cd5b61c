#pragma once
// What the tests of the electronic sales documents set up alike: the
// company's NIT, and the signer and sender stand-ins beside the program.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/os/secret_box.h"
#include "platform/outside/taxwire/certificados_prueba.h"

namespace teskal::sales::testing {

// The company's NIT as the documents carry it. The programs run on the
// session's own connection (CONEXION-ADO), the test server's.
inline void nitFeDePrueba() { linkageOtrosEmpresa().nit = "  12,900,123,456"; }

// The script `guion` as XSIGNER and TAXWIRE in `carpeta`, where the settings
// look by default: their runs logged in corridas.log, every answer valid.
inline void programasFeFalsos(const std::filesystem::path& carpeta, const char* guion) {
  for (const char* p : {"XSIGNER", "TAXWIRE"}) {
    std::ofstream(carpeta / p) << guion;
    ::chmod((carpeta / p).c_str(), 0700);
  }
  ::setenv("FALSO_LOG", (carpeta / "corridas.log").c_str(), 1);
  ::setenv("FALSO_VALIDO", "true", 1);
  ::unsetenv("TESKAL_PROGRAMA_XSIGNER");
  ::unsetenv("TESKAL_PROGRAMA_TAXWIRE");
}

// Program and operation of each run the fake programs logged in `carpeta`.
inline std::vector<std::string> corridasFe(const std::filesystem::path& carpeta) {
  std::ifstream in(carpeta / "corridas.log");
  std::vector<std::string> c;
  for (std::string l; std::getline(in, l);) {
    std::vector<std::string> partes;
    std::stringstream s(l);
    for (std::string p; std::getline(s, p, '|');) partes.push_back(p);
    c.push_back(partes.size() > 6 ? partes[0] + " " + partes[6] : l);
  }
  return c;
}

// The real signer and the authority's stand-in beside the program, on
// company 1 as the authority's test environment knows it: its tax data and
// the customer `cliente`'s, the note type NC electronic (prefix "NC") and FV
// with prefix "SETP", the settings with a certificate of the test authority
// made in `carpeta` and the software's PIN (sealed, as the settings form
// stores it), which the stand-in holds too, and
// the invoice `facId` of year `ano` accepted with its CUFE and the
// application response naming it `numero`. Answers the test authority's
// certificate (blank when it could not be made); the caller grants the
// signer's right. olvidarFeRealDePrueba undoes what outlives the case.
inline constexpr const char* kSoftwareDePrueba = "56f2ae4e-9812-4fad-9255-08fcfcd5ccb0";

inline std::filesystem::path feRealDePrueba(data::Connection& root,
                                            const std::filesystem::path& carpeta, int ano,
                                            long long facId, const std::string& numero,
                                            const std::string& cufe, long long cliente) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  ::setenv("TESKAL_PROGRAMA_XSIGNER", (bin / "XSIGNER").c_str(), 1);
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", (bin / "TAXWIRE").c_str(), 1);
  ::setenv("TESKAL_PROGRAMA_KWX2PDF", (bin.parent_path() / "KWX" / "KWX2PDF").c_str(), 1);
  const auto certs =
      taxwire::prueba::hacerCertificados(carpeta, "firma", "12900123456", "clave-p12");
  if (certs.p12.empty()) return {};
  ::setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
  root.execute(
      "UPDATE empresas SET nit = 12900123456, dv = 7, clasenit = '31', rsocial = 'Andina SAS', "
      "direccion = 'Calle 1 # 2-3', telefono = '6011234', departamento = '11', municipio = "
      "'001', email = 'ventas@andina.co', resp_iva = 1 WHERE cod = 1");
  root.execute(
      "UPDATE mae_terceros SET TER_DV = 1, TER_CLASE_NIT = '31', TER_DIR = 'Cra 8 # 20-14', "
      "TER_TEL = '3001234567', TER_DEPTO = '11', TER_MUNI = '001', TER_EMAIL = "
      "'compras@cliente.co', TER_RESPONSABLE_IVA = 1 WHERE TER_NIT = ?",
      {cliente});
  root.execute(
      "UPDATE mae_comprobantes SET com_fe_cltec = 'clave-tecnica', com_fac_pref = 'NC' WHERE "
      "com_cod = 'NC'");
  root.execute("UPDATE mae_comprobantes SET com_fac_pref = 'SETP' WHERE com_cod = 'FV'");
  root.execute("DELETE FROM fe_config");
  root.execute(
      "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
      "fe_sw_id, fe_sw_pin, fe_sw_amb, fe_cert_ruta, fe_cert_pwdpri, fe_mail_user) VALUES (1, "
      "20000, 20000, 20000, ?, ?, '2', ?, 'clave-p12', 'ventas@andina.co')",
      {std::string(kSoftwareDePrueba), os::sealSecret("12345"), certs.p12.string()});
  root.execute("DELETE FROM fe_autoridad_software WHERE nit = '12900123456'");
  root.execute(
      "INSERT INTO fe_autoridad_software (nit, sw_id, sw_pin) VALUES ('12900123456', ?, "
      "'12345')",
      {std::string(kSoftwareDePrueba)});
  root.execute(
      "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_xml_nom, fe_dian_ok, fe_final, "
      "fe_app_response) VALUES (?, ?, ?, 'fv.xml', 1, 'true', ?)",
      {ano, facId, cufe,
       "<ApplicationResponse xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
       "ApplicationResponse-2\" xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:"
       "CommonAggregateComponents-2\" xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:"
       "xsd:CommonBasicComponents-2\"><cac:ReceiverParty><cac:PartyTaxScheme><cbc:CompanyID>"
       "12900123456</cbc:CompanyID></cac:PartyTaxScheme></cac:ReceiverParty>"
       "<cac:DocumentResponse><cac:DocumentReference><cbc:ID>" +
           numero + "</cbc:ID><cbc:UUID>" + cufe +
           "</cbc:UUID></cac:DocumentReference></cac:DocumentResponse></ApplicationResponse>"});
  nitFeDePrueba();
  return certs.autoridad;
}

inline void olvidarFeRealDePrueba(data::Connection& root) {
  for (const char* v : {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                        "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_TAXWIRE_CA"})
    ::unsetenv(v);
  root.execute("DELETE FROM fe_autoridad_software WHERE nit = '12900123456'");
}

}  // namespace teskal::sales::testing
