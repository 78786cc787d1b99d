#include "services/security/OpenSslKey.h"

#include <cctype>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Secure.h"

namespace KeloUtilities::Security {

namespace {

using Bytes = engine::crypto::Bytes;

const Bytes RSA_ENCRYPTION_ID = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86,
                                 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
const Bytes PBES2_ID = {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x05, 0x0D};
const Bytes PBKDF2_ID = {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x05, 0x0C};
const Bytes DES_EDE3_CBC_ID = {0x06, 0x08, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x03, 0x07};

constexpr const char* ENCRYPTED_KEY_ERROR =
    "Unable to decrypt private key, ensure that you are using a supported encryption algorithm.";

// A structure that is not laid out as the walker expects.
class LayoutMismatch : public engine::Exception {
public:
    using engine::Exception::Exception;
};

std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes AsBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

bool IsWhiteSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsLineBreakOrSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r';
}

std::string_view TrimLineBreaksAndSpaces(std::string_view text) {
    while (!text.empty() && IsLineBreakOrSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsLineBreakOrSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsArmoured(std::string_view text, std::string_view header, std::string_view footer) {
    return text.starts_with(header) && text.ends_with(footer);
}

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out(text);
    for (auto at = out.find(what); at != std::string::npos; at = out.find(what, at))
        out.erase(at, what.size());
    return out;
}

// Base64 with any white space inside ignored, as PEM bodies wrap their lines.
std::optional<Bytes> DecodeWrappedBase64(std::string_view text) {
    std::string compact;
    for (const char c : text) {
        if (!IsWhiteSpace(c))
            compact += c;
    }
    Bytes bytes;
    if (!engine::crypto::FromBase64(compact, bytes))
        return std::nullopt;
    return bytes;
}

// The PEM body between one form's armour lines, as Base64 text.
std::optional<std::string> ArmouredBody(std::string_view instr, std::string_view header,
                                        std::string_view footer) {
    const auto text = TrimWhiteSpace(instr);
    if (!IsArmoured(text, header, footer))
        return std::nullopt;
    return std::string(TrimWhiteSpace(RemoveAll(RemoveAll(text, header), footer)));
}

std::optional<Bytes> DecodeBody(std::string_view instr, std::string_view header,
                                std::string_view footer) {
    const auto body = ArmouredBody(instr, header, footer);
    if (!body)
        return std::nullopt;
    return DecodeWrappedBase64(*body);
}

// 30 81 LL or 30 82 HH LL, the length skipped.
void ReadStrictSequenceHeader(DerReader& reader, const char* failure) {
    const auto header = reader.ReadUInt16BigEndian();
    if (header == 0x3081)
        reader.Skip(1);
    else if (header == 0x3082)
        reader.Skip(2);
    else
        throw LayoutMismatch(failure);
}

// Any two bytes, with the length skipped when they are 30 81 or 30 82.
void ReadLenientSequenceHeader(DerReader& reader) {
    const auto header = reader.ReadUInt16BigEndian();
    if (header == 0x3081)
        reader.Skip(1);
    else if (header == 0x3082)
        reader.Skip(2);
}

void ExpectBytes(DerReader& reader, const Bytes& expected, const char* failure) {
    if (!OpenSslKey::CompareBytearrays(reader.ReadBytes(expected.size()), expected))
        throw LayoutMismatch(failure);
}

void ExpectByte(DerReader& reader, std::uint8_t expected, const char* failure) {
    if (reader.ReadByte() != expected)
        throw LayoutMismatch(failure);
}

// 81 LL, 82 HH LL, or any other byte as the length itself.
std::size_t ReadOctetLength(DerReader& reader) {
    const auto first = reader.ReadByte();
    if (first == 0x81)
        return reader.ReadByte();
    if (first == 0x82)
        return reader.ReadUInt16BigEndian();
    return first;
}

// 0 to 15 of a hex digit; FormatException for anything else.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw engine::FormatException("Could not find any recognizable digits.");
}

Bytes HexToBytes(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexValue(hex[i]) * 16 + HexValue(hex[i + 1])));
    return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

std::optional<Bytes> DecryptLegacyPem(std::string_view body, std::string_view password) {
    const auto lines = SplitLines(body);
    if (lines.size() < 3 || !lines[0].starts_with("Proc-Type: 4,ENCRYPTED") ||
        !lines[1].starts_with("DEK-Info: DES-EDE3-CBC,")) {
        return std::nullopt;
    }
    const auto iv = HexToBytes(TrimWhiteSpace(lines[1].substr(lines[1].find(',') + 1)));
    if (!lines[2].empty())
        return std::nullopt;
    std::string cipherText;
    for (std::size_t i = 3; i < lines.size(); ++i)
        cipherText += lines[i];
    const auto cipherData = DecodeWrappedBase64(cipherText);
    if (!cipherData)
        return std::nullopt;
    Bytes passwordBytes = AsBytes(password);
    Bytes desKey = OpenSslKey::GetOpenSSL3deskey(iv, passwordBytes, 1, 2);
    auto plain = OpenSslKey::DecryptKey(*cipherData, desKey, iv);
    engine::crypto::Cleanse(desKey);
    if (!plain)
        engine::Log::Error("Failed to decrypt RSA private key; probably wrong password.");
    return plain;
}

OpenSslKey::KeyPtr ReadForm(AsymmetricKeyType keyType, const Bytes& der,
                            std::string_view password) {
    switch (keyType) {
        case AsymmetricKeyType::OpenSslPublicKey:
            return OpenSslKey::DecodeX509PublicKey(der);
        case AsymmetricKeyType::OpenSslPrivateKey:
            return OpenSslKey::DecodeRSAPrivateKey(der);
        case AsymmetricKeyType::PKCS8PrivateKey:
            return OpenSslKey::DecodePrivateKeyInfo(der);
        case AsymmetricKeyType::PKCS8EncryptedPrivateKey: {
            auto key = OpenSslKey::DecodeEncryptedPrivateKeyInfo(der, password);
            if (!key)
                engine::Log::Error(ENCRYPTED_KEY_ERROR);
            return key;
        }
        case AsymmetricKeyType::Invalid:
            break;
    }
    throw engine::FormatException(OpenSslKey::PEM_PARSE_ERROR);
}

}  // namespace

OpenSslKey::KeyPtr OpenSslKey::DecodeKeyFromKeyFile(std::string_view keyText,
                                                    std::string_view password) {
    Bytes keyBytes;
    AsymmetricKeyType keyType = AsymmetricKeyType::Invalid;
    return DecodeKeyFromKeyFile(keyText, keyBytes, keyType, password);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeKeyFromKeyFile(std::string_view keyText, Bytes& keyBytes,
                                                    AsymmetricKeyType& keyType,
                                                    std::string_view password) {
    const auto text = TrimLineBreaksAndSpaces(keyText);
    if (text.starts_with("-----BEGIN"))
        return DecodeKeyData(text, keyBytes, keyType, password);
    return DecodeDERKey(text, keyBytes, keyType, password);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeKeyFromKeyBytes(const Bytes& keyData,
                                                     std::string_view password) {
    const auto text = TrimLineBreaksAndSpaces(AsText(keyData));
    Bytes keyBytes;
    AsymmetricKeyType keyType = AsymmetricKeyType::Invalid;
    if (text.starts_with("-----BEGIN"))
        return DecodeKeyData(text, keyBytes, keyType, password);
    return DecodeDERBytes(keyData, keyType, password);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeKeyData(std::string_view pemstr, Bytes& keyBytes,
                                             AsymmetricKeyType& keyType,
                                             std::string_view password) {
    std::optional<Bytes> der;
    if (IsArmoured(pemstr, pempubheader, pempubfooter)) {
        der = DecodeOpenSSLPublicKey(pemstr);
        keyType = AsymmetricKeyType::OpenSslPublicKey;
    } else if (IsArmoured(pemstr, pemprivheader, pemprivfooter)) {
        der = DecodeOpenSSLPrivateKey(pemstr, password);
        keyType = AsymmetricKeyType::OpenSslPrivateKey;
    } else if (IsArmoured(pemstr, pemp8header, pemp8footer)) {
        der = DecodePkcs8PrivateKey(pemstr);
        keyType = AsymmetricKeyType::PKCS8PrivateKey;
    } else if (IsArmoured(pemstr, pemp8encheader, pemp8encfooter)) {
        der = DecodePkcs8EncPrivateKey(pemstr);
        keyType = AsymmetricKeyType::PKCS8EncryptedPrivateKey;
    }
    if (!der)
        throw engine::FormatException(PEM_PARSE_ERROR);
    keyBytes = std::move(*der);
    KeyPtr key = ReadForm(keyType, keyBytes, password);
    // Now and then a wrong password decrypts a legacy key to bytes whose
    // padding happens to check out; they fail as a failed decryption does, so
    // a wrong password always gets the same answer.
    if (!key && keyType == AsymmetricKeyType::OpenSslPrivateKey &&
        pemstr.find("Proc-Type: 4,ENCRYPTED") != std::string_view::npos) {
        engine::Log::Error("Failed to decrypt RSA private key; probably wrong password.");
        throw engine::FormatException(PEM_PARSE_ERROR);
    }
    return key;
}

OpenSslKey::KeyPtr OpenSslKey::DecodeDERKey(std::string_view keyFileText, Bytes& keyBytes,
                                            AsymmetricKeyType& keyType, std::string_view password) {
    keyBytes = AsBytes(keyFileText);
    return DecodeDERBytes(keyBytes, keyType, password);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeDERBytes(const Bytes& keyblob, AsymmetricKeyType& keyType,
                                              std::string_view password) {
    keyType = AsymmetricKeyType::Invalid;
    if (keyblob.empty())
        return nullptr;
    for (const auto type :
         {AsymmetricKeyType::OpenSslPublicKey, AsymmetricKeyType::OpenSslPrivateKey,
          AsymmetricKeyType::PKCS8PrivateKey, AsymmetricKeyType::PKCS8EncryptedPrivateKey}) {
        KeyPtr key = type == AsymmetricKeyType::PKCS8EncryptedPrivateKey
                         ? DecodeEncryptedPrivateKeyInfo(keyblob, password)
                         : ReadForm(type, keyblob, password);
        if (key) {
            keyType = type;
            return key;
        }
    }
    throw engine::FormatException(DER_PARSE_ERROR);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeKeyFromBytes(const Bytes& keyBytes, AsymmetricKeyType keyType,
                                                  std::string_view password) {
    return ReadForm(keyType, keyBytes, password);
}

std::optional<Bytes> OpenSslKey::DecodeOpenSSLPublicKey(std::string_view instr) {
    const auto body = ArmouredBody(instr, pempubheader, pempubfooter);
    if (!body)
        return std::nullopt;
    auto der = DecodeWrappedBase64(*body);
    if (!der)
        engine::Log::Error(
            "Problem decrypting open SSL pub key: The input is not a valid Base-64 string.");
    return der;
}

std::optional<Bytes> OpenSslKey::DecodeOpenSSLPrivateKey(std::string_view instr,
                                                         std::string_view password) {
    const auto body = ArmouredBody(instr, pemprivheader, pemprivfooter);
    if (!body)
        return std::nullopt;
    if (auto der = DecodeWrappedBase64(*body))
        return der;
    return DecryptLegacyPem(*body, password);
}

std::optional<Bytes> OpenSslKey::DecodePkcs8PrivateKey(std::string_view instr) {
    return DecodeBody(instr, pemp8header, pemp8footer);
}

std::optional<Bytes> OpenSslKey::DecodePkcs8EncPrivateKey(std::string_view instr) {
    return DecodeBody(instr, pemp8encheader, pemp8encfooter);
}

OpenSslKey::KeyPtr OpenSslKey::DecodeX509PublicKey(const Bytes& x509key) {
    constexpr const char* failure = "Failed X509 Key Parsing";
    try {
        DerReader reader(x509key);
        ReadStrictSequenceHeader(reader, failure);
        ExpectBytes(reader, RSA_ENCRYPTION_ID, failure);
        const auto bitString = reader.ReadUInt16BigEndian();
        if (bitString == 0x0381)
            reader.Skip(1);
        else if (bitString == 0x0382)
            reader.Skip(2);
        else
            throw LayoutMismatch(failure);
        ExpectByte(reader, 0x00, failure);
        ReadStrictSequenceHeader(reader, failure);
        const auto integer = reader.ReadUInt16BigEndian();
        std::size_t modulusSize = 0;
        if (integer == 0x0281)
            modulusSize = reader.ReadByte();
        else if (integer == 0x0282)
            modulusSize = reader.ReadUInt16BigEndian();
        else
            throw LayoutMismatch(failure);
        if (modulusSize > 0 && reader.PeekByte() == 0x00) {
            reader.Skip(1);
            --modulusSize;
        }
        const auto modulus = reader.ReadBytes(modulusSize);
        ExpectByte(reader, 0x02, failure);
        const auto exponent = reader.ReadBytes(reader.ReadByte());
        auto key = engine::crypto::RsaKey::FromPublicParts(modulus, exponent);
        if (!key)
            throw LayoutMismatch(failure);
        return key;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Decode public key failed with: ") + e.what());
        return nullptr;
    }
}

OpenSslKey::KeyPtr OpenSslKey::DecodeRSAPrivateKey(const Bytes& privkey) {
    constexpr const char* failure = "Failed RSA Private Key Parsing";
    engine::crypto::RsaKey::PrivateParts parts;
    try {
        DerReader reader(privkey);
        ReadStrictSequenceHeader(reader, failure);
        if (reader.ReadUInt16BigEndian() != 0x0201)
            throw LayoutMismatch(failure);
        ExpectByte(reader, 0x00, failure);
        for (auto* part :
             {&parts.modulus, &parts.publicExponent, &parts.privateExponent, &parts.prime1,
              &parts.prime2, &parts.exponent1, &parts.exponent2, &parts.coefficient}) {
            *part = reader.ReadBytes(GetIntegerSize(reader));
        }
        auto key = engine::crypto::RsaKey::FromPrivateParts(parts);
        for (auto* part : {&parts.privateExponent, &parts.prime1, &parts.prime2, &parts.exponent1,
                           &parts.exponent2, &parts.coefficient}) {
            engine::crypto::Cleanse(*part);
        }
        if (!key)
            throw LayoutMismatch(failure);
        return key;
    } catch (const std::exception& e) {
        for (auto* part : {&parts.privateExponent, &parts.prime1, &parts.prime2, &parts.exponent1,
                           &parts.exponent2, &parts.coefficient}) {
            engine::crypto::Cleanse(*part);
        }
        engine::Log::Error(std::string("Decode private key failed with: ") + e.what());
        return nullptr;
    }
}

OpenSslKey::KeyPtr OpenSslKey::DecodePrivateKeyInfo(const Bytes& pkcs8) {
    Bytes rest;
    try {
        DerReader reader(pkcs8);
        ReadStrictSequenceHeader(reader, "");
        if (reader.ReadUInt16BigEndian() != 0x0201)
            return nullptr;
        ExpectByte(reader, 0x00, "");
        ExpectBytes(reader, RSA_ENCRYPTION_ID, "");
        ExpectByte(reader, 0x04, "");
        ReadOctetLength(reader);
        rest = reader.ReadRest();
    } catch (const LayoutMismatch&) {
        return nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Decode private key failed with: ") + e.what());
        return nullptr;
    }
    auto key = DecodeRSAPrivateKey(rest);
    engine::crypto::Cleanse(rest);
    return key;
}

OpenSslKey::KeyPtr OpenSslKey::DecodeEncryptedPrivateKeyInfo(const Bytes& encpkcs8,
                                                             std::string_view password) {
    std::optional<Bytes> plain;
    try {
        DerReader reader(encpkcs8);
        ReadStrictSequenceHeader(reader, "");
        ReadLenientSequenceHeader(reader);
        ExpectBytes(reader, PBES2_ID, "");
        ReadLenientSequenceHeader(reader);
        ReadLenientSequenceHeader(reader);
        ExpectBytes(reader, PBKDF2_ID, "");
        ReadLenientSequenceHeader(reader);
        ExpectByte(reader, 0x04, "");
        const auto salt = reader.ReadBytes(reader.ReadByte());
        const auto count = reader.ReadUInt16BigEndian();
        int iterations = 0;
        if (count == 0x0201)
            iterations = reader.ReadByte();
        else if (count == 0x0202)
            iterations = reader.ReadUInt16BigEndian();
        else
            return nullptr;
        ReadLenientSequenceHeader(reader);
        ExpectBytes(reader, DES_EDE3_CBC_ID, "");
        ExpectByte(reader, 0x04, "");
        const auto iv = reader.ReadBytes(reader.ReadByte());
        ExpectByte(reader, 0x04, "");
        const auto encrypted = reader.ReadBytes(ReadOctetLength(reader));
        plain = DecryptPBDK2(encrypted, salt, iv, password, iterations);
        if (!plain) {
            engine::Log::Error("Decode encoded private key failed with null password decryption.");
            return nullptr;
        }
    } catch (const LayoutMismatch&) {
        return nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Decode encoded private key failed with: ") + e.what());
        return nullptr;
    }
    auto key = DecodePrivateKeyInfo(*plain);
    engine::crypto::Cleanse(*plain);
    return key;
}

std::size_t OpenSslKey::GetIntegerSize(DerReader& reader) {
    if (reader.ReadByte() != 0x02)
        return 0;
    std::size_t count = ReadOctetLength(reader);
    // Leading zero bytes only keep a DER integer positive; the value is unsigned.
    while (count > 0 && reader.PeekByte() == 0x00) {
        reader.Skip(1);
        --count;
    }
    return count;
}

bool OpenSslKey::CompareBytearrays(const Bytes& a, const Bytes& b) {
    return a == b;
}

Bytes OpenSslKey::GetOpenSSL3deskey(const Bytes& salt, Bytes& psbytes, int count, int miter) {
    constexpr std::size_t keySize = 24;
    Bytes passwordAndSalt = psbytes;
    passwordAndSalt.insert(passwordAndSalt.end(), salt.begin(), salt.end());
    Bytes keyMaterial;
    Bytes digest;
    for (int block = 0; block < miter; ++block) {
        // D_i = MD5^count(D_{i-1} || password || salt)
        Bytes input = digest;
        input.insert(input.end(), passwordAndSalt.begin(), passwordAndSalt.end());
        engine::crypto::Cleanse(digest);
        digest = engine::crypto::Md5(AsText(input));
        engine::crypto::Cleanse(input);
        for (int round = 1; round < count; ++round) {
            auto next = engine::crypto::Md5(AsText(digest));
            engine::crypto::Cleanse(digest);
            digest = std::move(next);
        }
        keyMaterial.insert(keyMaterial.end(), digest.begin(), digest.end());
    }
    Bytes key(keyMaterial.begin(), keyMaterial.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             keySize, keyMaterial.size())));
    engine::crypto::Cleanse(psbytes);
    engine::crypto::Cleanse(passwordAndSalt);
    engine::crypto::Cleanse(digest);
    engine::crypto::Cleanse(keyMaterial);
    return key;
}

std::optional<Bytes> OpenSslKey::DecryptKey(const Bytes& cipherData, const Bytes& desKey,
                                            const Bytes& iv) {
    try {
        return engine::crypto::CbcDecrypt("DES-EDE3-CBC", desKey, iv, cipherData);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<Bytes> OpenSslKey::DecryptPBDK2(const Bytes& edata, const Bytes& salt,
                                              const Bytes& iv, std::string_view password,
                                              int iterations) {
    Bytes key;
    try {
        key = engine::crypto::Pbkdf2HmacSha1(password, salt, iterations, 24);
        auto plain = engine::crypto::CbcDecrypt("DES-EDE3-CBC", key, iv, edata);
        engine::crypto::Cleanse(key);
        return plain;
    } catch (const std::exception& e) {
        engine::crypto::Cleanse(key);
        engine::Log::Error(std::string("Problem decrypting: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace KeloUtilities::Security
