#include "engine/web/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Carries the OpenSSL free function in the type, so the pointers need no stored deleter.
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using File = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

void Check(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + step);
}

}  // namespace

TestCertificate TestCertificate::Make(const std::filesystem::path& folder, const char* name) {
  const Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  const Certificate cert(X509_new());
  // Version 2 stands for X.509 v3, which extensions need. Validity starts an hour back, to
  // tolerate clock differences, and ends a day ahead.
  Check(cert && X509_set_version(cert.get(), 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1) &&
            X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) &&
            X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600) && X509_set_pubkey(cert.get(), key.get()),
        "fields");
  // This points into the certificate, which keeps ownership.
  X509_NAME* subject = X509_get_subject_name(cert.get());
  Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) &&
            X509_set_issuer_name(cert.get(), subject),
        "name");
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  // Clients connect by address, so it has to be listed as an IP alternative name.
  const Extension altName(X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"));
  // Signing comes last because the signature covers all the fields set before.
  Check(altName && X509_add_ext(cert.get(), altName.get(), -1) && X509_sign(cert.get(), key.get(), EVP_sha256()),
        "signature");

  TestCertificate files{folder / (std::string(name) + ".crt"), folder / (std::string(name) + ".key")};
  const File certOut(BIO_new_file(files.certFile.c_str(), "w"));
  const File keyOut(BIO_new_file(files.keyFile.c_str(), "w"));
  Check(certOut && keyOut && PEM_write_bio_X509(certOut.get(), cert.get()) &&
            PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr),
        "files");
  return files;
}

}  // namespace engine
