/*
 * Builds a test CA, two server certificates signed by it and a third signed by a second CA, all
 * with OpenSSL. The constructor does all of this once and writes the first CA's PEM to a temporary
 * directory; get() holds that single instance, and configureServer loads the chosen pair into a
 * TLS context. A failing step throws through require, so no half-built set is handed out.
 */
#include "engine/testing/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/network/TlsSettings.h"

namespace engine::testing {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

// Certificates are made once per process, so a failure is a broken test machine.
void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation failed");
    return key;
}

// The value is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. "hash" and "keyid" read from the certificates in the context, so the public key must
// be set before this runs.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "bad extension");
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed here, ahead of the check that may throw.
    X509_EXTENSION_free(extension);
    require(added, "could not add an extension");
}

// Sixteen random bytes with the top bit cleared give a serial below 2^127: a first byte of 0xff
// becomes 0x7f. The number is written into the integer the certificate already owns.
void setRandomSerial(X509* cert) {
    unsigned char bytes[16];
    require(RAND_bytes(bytes, sizeof bytes) == 1, "no random bytes");
    bytes[0] &= 0x7f;  // positive
    BIGNUM* serial = BN_bin2bn(bytes, sizeof bytes, nullptr);
    require(serial != nullptr && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert)) != nullptr,
            "could not set the serial");
    BN_free(serial);
}

// issuerCert and issuerKey null: self-signed.
Cert makeCertificate(const char* commonName, EVP_PKEY* key, X509* issuerCert, EVP_PKEY* issuerKey,
                     const char* subjectAltName) {
    Cert cert(X509_new());
    require(cert != nullptr, "X509_new failed");
    X509_set_version(cert.get(), X509_VERSION_3);
    setRandomSerial(cert.get());
    // Valid from one hour ago, which tolerates a checking clock that runs slightly behind, to
    // seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be filled in before it
    // is copied as the issuer name.
    X509* issuer = issuerCert != nullptr ? issuerCert : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));

    addExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
    // Reads the issuer's subject key identifier; when self-signed that is the one added just
    // above, so the order matters.
    addExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
    // No alternative name means a CA, which may sign certificates; with one it is a server
    // certificate, which may not.
    if (subjectAltName == nullptr) {
        addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), issuer, NID_subject_alt_name, subjectAltName);
    }
    // The signature covers everything set above, so it comes last. X509_sign returns the
    // signature's size, or 0 on failure.
    require(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signing failed");
    return cert;
}

// The data pointer belongs to the BIO, so the bytes are copied out while the BIO is alive.
std::string readBio(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string certificatePem(X509* cert) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    require(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "could not write a certificate");
    return readBio(bio.get());
}

std::string privateKeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    require(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "could not write a key");
    return readBio(bio.get());
}

// mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy of the
// pattern. An unset or empty TMPDIR gives /tmp.
std::string makeTemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/engine-certs-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    require(mkdtemp(buffer.data()) != nullptr, "no temporary directory");
    return buffer.data();
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    static const TestCertificates certificates;
    network::setCABundle(certificates.caFile_);
    return certificates;
}

TestCertificates::TestCertificates() {
    Key caKey = makeKey();
    Cert ca = makeCertificate("Engine Test CA", caKey.get(), nullptr, nullptr, nullptr);
    caPem_ = certificatePem(ca.get());

    // Each identity gets its own key. The server's certificate goes ahead of its issuer's, the
    // order in which a chain is loaded.
    auto issue = [&](const char* commonName, const char* altName, X509* issuer, EVP_PKEY* issuerKey) {
        Key key = makeKey();
        Cert cert = makeCertificate(commonName, key.get(), issuer, issuerKey, altName);
        return Pair{certificatePem(cert.get()) + certificatePem(issuer), privateKeyPem(key.get())};
    };
    localhost_ = issue("localhost", "DNS:localhost,IP:127.0.0.1", ca.get(), caKey.get());
    wrongHost_ = issue("wrong.example", "DNS:wrong.example", ca.get(), caKey.get());

    // This pair carries the same names as the localhost one, so only its issuer, absent from the
    // CA file, makes it fail verification.
    Key strangerKey = makeKey();
    Cert stranger = makeCertificate("Unknown Test CA", strangerKey.get(), nullptr, nullptr, nullptr);
    unknownAuthority_ = issue("localhost", "DNS:localhost,IP:127.0.0.1", stranger.get(), strangerKey.get());

    directory_ = makeTemporaryDirectory();
    caFile_ = directory_ + "/ca.pem";
    std::ofstream out(caFile_, std::ios::binary | std::ios::trunc);
    out << caPem_;
    // Closing flushes the buffer, so a failed write shows in the stream's state before it is
    // checked.
    out.close();
    require(static_cast<bool>(out), "could not write the CA file");
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

const TestCertificates::Pair& TestCertificates::pair(ServerIdentity identity) const {
    switch (identity) {
        case ServerIdentity::WrongHost: return wrongHost_;
        case ServerIdentity::UnknownAuthority: return unknownAuthority_;
        default: return localhost_;
    }
}

const std::string& TestCertificates::chainPem(ServerIdentity identity) const { return pair(identity).chainPem; }

const std::string& TestCertificates::keyPem(ServerIdentity identity) const { return pair(identity).keyPem; }

bool TestCertificates::configureServer(boost::asio::ssl::context& context, ServerIdentity identity) const {
    boost::system::error_code error;
    const Pair& chosen = pair(identity);
    context.use_certificate_chain(boost::asio::buffer(chosen.chainPem), error);
    // Loaded after the chain, so that OpenSSL can check the key against the certificate.
    if (!error) context.use_private_key(boost::asio::buffer(chosen.keyPem), boost::asio::ssl::context::pem, error);
    return !error;
}

}  // namespace engine::testing
