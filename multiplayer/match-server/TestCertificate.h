#pragma once

#include <string>
#include <vector>

// A self-signed certificate made when a test runs, for a loopback wss:// server: an ECDSA P-256
// key and a certificate valid for a day that names the given hosts (IP addresses or DNS names)
// as its subject alternative names.
struct TestCertificate {
  std::string certificatePem;
  std::string privateKeyPem;

  // Empty PEMs when OpenSSL fails.
  static TestCertificate Make(const std::vector<std::string>& hosts);
};
