#pragma once
// Certificates for the tests of the signature and the authority, made with
// openssl as real ones are: a test certificate authority (what TAXWIRE is
// configured to trust) and a signing certificate it issues to a company,
// whose subject's serialNumber is the company's tax id, with the 20-byte
// serial openssl draws.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/process.h"

namespace teskal::taxwire::prueba {

struct Certificados {
  std::filesystem::path autoridad;  // the authority's certificate (PEM)
  std::filesystem::path llave;      // the signer's private key (PEM)
  std::filesystem::path cert;       // the signer's certificate (PEM)
  std::filesystem::path p12;        // key and certificate, as XSIGNER reads them
};

// Made in `carpeta` with the file names prefixed by `nombre`; an authority's
// files already there are reused, so several signers chain to one authority.
// Each authority but the default one has its name in its subject, as two
// certification bodies never share one.
// Empty paths when openssl failed.
inline Certificados hacerCertificados(const std::filesystem::path& carpeta,
                                      const std::string& nombre, const std::string& nit,
                                      const std::string& claveP12,
                                      const std::string& autoridad = "autoridad") {
  Certificados c;
  const std::filesystem::path caLlave = carpeta / (autoridad + "-llave.pem");
  c.autoridad = carpeta / (autoridad + ".pem");
  c.llave = carpeta / (nombre + "-llave.pem");
  c.cert = carpeta / (nombre + ".pem");
  c.p12 = carpeta / (nombre + ".p12");
  const std::string csr = (carpeta / (nombre + ".csr")).string();
  std::vector<std::vector<std::string>> pasos;
  const auto llave = [](const std::filesystem::path& archivo) {
    return std::vector<std::string>{"genpkey",  "-algorithm",           "RSA",
                                    "-pkeyopt", "rsa_keygen_bits:2048", "-quiet",
                                    "-out",     archivo.string()};
  };
  if (!std::filesystem::exists(c.autoridad)) {
    pasos.push_back(llave(caLlave));
    pasos.push_back({"req", "-x509", "-key", caLlave.string(), "-days", "30", "-subj",
                     "/CN=Autoridad de certificación de pruebas" +
                         (autoridad == "autoridad" ? std::string() : " " + autoridad) +
                         "/O=Pruebas/C=CO",
                     "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                     "keyUsage=critical,keyCertSign,cRLSign", "-out", c.autoridad.string()});
  }
  pasos.push_back(llave(c.llave));
  pasos.push_back({"req", "-new", "-key", c.llave.string(), "-subj",
                   "/CN=Firmante " + nombre + "/serialNumber=" + nit + "/O=Andina SAS/C=CO", "-out",
                   csr});
  pasos.push_back({"x509", "-req", "-in", csr, "-CA", c.autoridad.string(), "-CAkey",
                   caLlave.string(), "-CAcreateserial", "-CAserial",
                   (carpeta / (autoridad + ".srl")).string(), "-days", "30", "-out",
                   c.cert.string()});
  pasos.push_back({"pkcs12", "-export", "-inkey", c.llave.string(), "-in", c.cert.string(), "-out",
                   c.p12.string(), "-passout", "pass:" + claveP12});
  for (const auto& paso : pasos)
    if (os::runProcess("/usr/bin/openssl", paso, std::chrono::seconds(120)).exitCode != 0)
      return {};
  // A private key, and a certificate file that holds one, are their owner's
  // only.
  std::error_code ec;
  for (const auto& privado : {caLlave, c.llave, c.p12})
    std::filesystem::permissions(
        privado, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  return c;
}

}  // namespace teskal::taxwire::prueba
