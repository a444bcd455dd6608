/*
 * Builds a certificate and its key in memory with OpenSSL and returns both as PEM text. Make fills
 * the X509 fields, adds the extensions, signs, and then writes certificate and key into memory
 * BIOs that Drain copies out. The objects it creates are held by unique_ptr, so an early return
 * frees what was made so far.
 */
#include "multiplayer/match-server/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

// Copies the bytes, because BIO_get_mem_data hands back a pointer into a buffer the BIO still
// owns.
std::string Drain(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

// The certificate is its own issuer, so it is passed as both issuer and subject. X509_add_ext
// stores a copy, which is why ext can be freed here; -1 appends it.
bool AddExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  const Extension ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
  return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// a2i_IPADDRESS returns null for text that is not an IPv4 or IPv6 address, so a DNS name answers
// false.
bool IsIp(const std::string& host) {
  ASN1_OCTET_STRING* ip = a2i_IPADDRESS(host.c_str());
  if (!ip) return false;
  ASN1_OCTET_STRING_free(ip);
  return true;
}

}  // namespace

TestCertificate TestCertificate::Make(const std::vector<std::string>& hosts) {
  const Key key(EVP_EC_gen("P-256"));
  const Cert cert(X509_new());
  if (!key || !cert) return {};
  // The version field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // A start one minute in the past tolerates a peer whose clock runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  // The name belongs to the certificate and must not be freed here.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("match server test"), -1,
                             -1, 0);
  X509_set_issuer_name(cert.get(), name);
  std::string altNames;
  for (const std::string& host : hosts) {
    if (!altNames.empty()) altNames += ",";
    altNames += (IsIp(host) ? "IP:" : "DNS:") + host;
  }
  if (altNames.empty() || !AddExtension(cert.get(), NID_subject_alt_name, altNames) ||
      !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign")) {
    return {};
  }
  // Signing comes last because the signature covers the fields and extensions set above; the
  // result is the signature's size, 0 on failure.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return {};
  const Bio certOut(BIO_new(BIO_s_mem()));
  const Bio keyOut(BIO_new(BIO_s_mem()));
  // No cipher is given, so the private key is written unencrypted.
  if (!certOut || !keyOut || PEM_write_bio_X509(certOut.get(), cert.get()) != 1 ||
      PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    return {};
  }
  return {Drain(certOut.get()), Drain(keyOut.get())};
}
