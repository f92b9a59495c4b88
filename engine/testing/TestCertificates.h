#pragma once

#include <string>

#include <boost/asio/ssl/context.hpp>

namespace engine::testing {

// Which certificate a loopback TLS server presents.
enum class ServerIdentity {
    Localhost,         // "localhost" and 127.0.0.1, signed by the test CA
    WrongHost,         // "wrong.example" only, signed by the test CA
    UnknownAuthority,  // "localhost" and 127.0.0.1, signed by a CA nobody trusts
};

// Certificates made at first use, in memory, for the loopback servers. Only the test CA's
// certificate is written to disk (a temporary directory removed at exit), because the clients
// read their trust bundle from a file. Keys never leave memory. Thread-safe.
class TestCertificates {
public:
    // Makes the certificates on the first call; every call points network::setCABundle at the
    // test CA, so a test that asks for them trusts the test CA whatever an earlier test set.
    static const TestCertificates& get();

    const std::string& caFile() const { return caFile_; }
    const std::string& caPem() const { return caPem_; }
    // The server certificate followed by its issuer, PEM.
    const std::string& chainPem(ServerIdentity identity) const;
    const std::string& keyPem(ServerIdentity identity) const;
    // Loads the chain and key of that identity into a server context; false on failure.
    bool configureServer(boost::asio::ssl::context& context, ServerIdentity identity) const;

    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;
    ~TestCertificates();

private:
    struct Pair {
        std::string chainPem;
        std::string keyPem;
    };
    TestCertificates();
    const Pair& pair(ServerIdentity identity) const;

    std::string directory_;
    std::string caFile_;
    std::string caPem_;
    Pair localhost_;
    Pair wrongHost_;
    Pair unknownAuthority_;
};

}  // namespace engine::testing
