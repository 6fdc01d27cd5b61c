#pragma once
// The CUFE of an invoice as the electronic-invoice annex defines it: the
// lower-case hex SHA-384 of its fields joined in the annex's order, each as the
// invoice's XML writes it (the taxes behind their codes "01", "04", "03").
#include <string>
#include <string_view>

namespace teskal::taxwire {

struct DatosCufe {
  std::string numFac;   // prefix and number
  std::string fecFac;   // yyyy-mm-dd
  std::string horFac;   // hh:mm:ss-05:00
  std::string valFac;   // value before taxes, "1500000.00"
  std::string valImp1;  // VAT
  std::string valImp2;  // consumption tax
  std::string valImp3;  // ICA
  std::string valTot;
  std::string nitOfe;
  std::string numAdq;
  std::string clTec;
  std::string tipoAmbiente;
};

// The CUNE of a payroll document as the electronic-payroll annex defines it:
// the SHA-384 of its fields joined in this order, each as the XML writes it.
struct DatosCune {
  std::string numNE;     // NumeroSecuenciaXML Numero
  std::string fecNE;     // InformacionGeneral FechaGen
  std::string horNE;     // InformacionGeneral HoraGen
  std::string valDev;    // DevengadosTotal
  std::string valDed;    // DeduccionesTotal
  std::string valTolNE;  // ComprobanteTotal
  std::string nitNE;     // Empleador NIT
  std::string docEmp;    // Trabajador NumeroDocumento
  std::string tipoXml;   // "102" payroll, "103" its adjustment
  std::string softwarePin;
  std::string tipAmb;  // InformacionGeneral Ambiente
};

std::string concatenacionCufe(const DatosCufe& d);
// The CUDS of a support document (the annex's fields of the support document:
// number, date, time, value, "01" and VAT, total, the seller's id, the
// buyer's tax id, the software PIN in clTec, the environment), read from the
// XML as the CUFE's: the seller is the supplier party, the buyer the customer.
std::string concatenacionCuds(const DatosCufe& d);
std::string concatenacionCune(const DatosCune& d);
std::string sha384Hex(std::string_view texto);
inline std::string cufe(const DatosCufe& d) { return sha384Hex(concatenacionCufe(d)); }
inline std::string cune(const DatosCune& d) { return sha384Hex(concatenacionCune(d)); }

// The text hashed before the key and after it (the environment), for a code
// whose key the service may not read (the software PIN the authority holds):
// the database hashes the two around it.
struct AlrededorDeClave {
  std::string antes, despues;
};
AlrededorDeClave alrededorDeClave(DatosCufe d);
AlrededorDeClave alrededorDeClave(DatosCune d);
AlrededorDeClave alrededorDeClaveCuds(DatosCufe d);

}  // namespace teskal::taxwire
