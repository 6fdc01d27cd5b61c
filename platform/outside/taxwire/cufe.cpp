/*
 * Joins the fields of a document into one text and hashes such texts with SHA-384. Each kind of
 * document has its own order of fields, and the functions that split a text around its key reuse
 * those same joins, so the two can't drift apart.
 */
#include "platform/outside/taxwire/cufe.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace teskal::taxwire {

// Nothing separates the fields, so their order and exact spelling decide the hash: "0.00" and "0"
// give different codes.
std::string concatenacionCufe(const DatosCufe& d) {
  return d.numFac + d.fecFac + d.horFac + d.valFac + "01" + d.valImp1 + "04" + d.valImp2 + "03" +
         d.valImp3 + d.valTot + d.nitOfe + d.numAdq + d.clTec + d.tipoAmbiente;
}

std::string concatenacionCuds(const DatosCufe& d) {
  return d.numFac + d.fecFac + d.horFac + d.valFac + "01" + d.valImp1 + d.valTot + d.nitOfe +
         d.numAdq + d.clTec + d.tipoAmbiente;
}

std::string concatenacionCune(const DatosCune& d) {
  return d.numNE + d.fecNE + d.horNE + d.valDev + d.valDed + d.valTolNE + d.nitNE + d.docEmp +
         d.tipoXml + d.softwarePin + d.tipAmb;
}

// Takes a copy so that the key can be emptied. The joined text then ends in the environment, which
// is cut off by its length; antes + key + despues is the full text again. This holds only while
// the key comes right before the environment.
AlrededorDeClave alrededorDeClave(DatosCufe d) {
  d.clTec.clear();
  const std::string t = concatenacionCufe(d);
  return {t.substr(0, t.size() - d.tipoAmbiente.size()), d.tipoAmbiente};
}

AlrededorDeClave alrededorDeClaveCuds(DatosCufe d) {
  d.clTec.clear();
  const std::string t = concatenacionCuds(d);
  return {t.substr(0, t.size() - d.tipoAmbiente.size()), d.tipoAmbiente};
}

AlrededorDeClave alrededorDeClave(DatosCune d) {
  d.softwarePin.clear();
  const std::string t = concatenacionCune(d);
  return {t.substr(0, t.size() - d.tipAmb.size()), d.tipAmb};
}

// SHA-384 fills 48 bytes of the buffer, so the result has 96 characters, the high half of each
// byte first: 0xA7 gives "a7".
std::string sha384Hex(std::string_view texto) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
  unsigned int n = 0;
  if (EVP_Digest(texto.data(), texto.size(), md.data(), &n, EVP_sha384(), nullptr) != 1)
    throw std::runtime_error("No se pudo calcular el resumen SHA-384");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned int i = 0; i < n; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 0xF];
  }
  return out;
}

}  // namespace teskal::taxwire
