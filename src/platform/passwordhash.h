#pragma once

#include <QString>

namespace nor {

/// Salted, slow password hashes (PBKDF2-HMAC-SHA256) in one text:
/// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
class PasswordHash {
public:
    static constexpr int kIterations = 100000;
    [[nodiscard]] static QString make(const QString& password, int iterations = kIterations);
    [[nodiscard]] static bool verify(const QString& password, const QString& stored);
    [[nodiscard]] static bool isHash(const QString& stored);
};

}  // namespace nor
