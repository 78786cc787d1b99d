/*
 * Finds or makes the key file of a data folder and seals and opens texts with the key it holds.
 * ForFolder drives the key file: LoadKey sorts what is on disk into a state, an empty or broken
 * file is cleared out of the way, and a missing one leads to CreateKey, with another look whenever
 * no key is settled yet. Encrypt and Decrypt then use the copy of the key in memory and don't
 * touch the file. Those two must agree on the byte layout (nonce, body, tag) and on feeding in the
 * storage key before the text.
 */
#include "foundation/cache/LocalStorageCipher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"

namespace {

constexpr mode_t KEY_FILE_MODE = 0600;

using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, LocalStorageCipher::KEY_SIZE>;

// Closes the descriptor however the function that opened it is left.
class FileDescriptor {
public:
    // Takes over the descriptor. A negative one from a failed open is allowed: IsOpen reports it
    // and nothing is closed.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now, reporting whether the data reached the file.
    bool Close() {
        // The member is emptied before the close, so the destructor cannot close the same number
        // again after it has been given to another file. A second call finds -1 and returns true.
        const int fd = std::exchange(_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int _fd;
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    // The deleter travels with the pointer, so the context is freed when a later step fails or
    // throws too.
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw engine::InvalidOperationException("Could not make a cipher context.");
    return context;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// The message takes its reason from errno, so call this before anything else that could change
// errno.
[[noreturn]] void ThrowIo(const std::string& what, const std::filesystem::path& file) {
    throw engine::IOException(what + " " + file.string() + ": " + ErrnoText());
}

bool ReadAll(int fd, unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // One read may return less than was asked for: 32 bytes arriving as 20 and then 12 take
        // two rounds. A signal only repeats the call, while the end of the file before `size`
        // bytes counts as failure.
        const ssize_t count = ::read(fd, data + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // A short write continues from where it stopped, as in ReadAll.
        const ssize_t count = ::write(fd, data + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// What LoadKey found, which decides the next step in ForFolder. The key is filled in only for
// Loaded; Missing leads to CreateKey, Unfinished to removal of the file, and Broken to renaming
// it.
enum class KeyFileState { Loaded, Missing, Unfinished, Broken };

// A key is written in full under this name plus the writer's process id, then
// linked into place, so the key file never exists half written.
constexpr const char* PENDING_KEY_SUFFIX = ".new-";

// The process id keeps two processes that make a key at the same time from writing to one pending
// file.
std::filesystem::path PendingKeyFile(const std::filesystem::path& file, pid_t pid) {
    std::filesystem::path pending = file;
    pending += PENDING_KEY_SUFFIX + std::to_string(pid);
    return pending;
}

// Removes the pending keys of processes that are gone: a kill in the middle of
// making a key leaves one behind, and key material has no business lying about.
void RemoveAbandonedPendingKeys(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + PENDING_KEY_SUFFIX;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string digits = name.substr(prefix.size());
        // Only plain digits are taken, at most nine of them: 999999999 still fits a 32-bit process
        // id, so neither the conversion nor the cast can overflow.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 9)
            continue;
        const auto pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a refusal for lack of permission means it is alive, so its file stays. A file
        // under our own id is a leftover of an earlier process with that number, and would make
        // the exclusive open in CreateKey fail.
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH))
            ::unlink(entry.path().c_str());
    }
}

KeyFileState LoadKey(const std::filesystem::path& file, Key& key) {
    // A symbolic link in the key's place is not followed: the open fails with ELOOP, which is
    // reported as Broken, so the link itself gets renamed and its target is left alone.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno == ENOENT)
            return KeyFileState::Missing;
        if (errno == ELOOP)
            return KeyFileState::Broken;
        ThrowIo("Could not open the local storage key", file);
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked here is the same one that
    // is read below, even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0)
        ThrowIo("Could not inspect the local storage key", file);
    // Builds before keys were linked into place could be killed between making
    // the file and writing it: an empty file never held a key.
    if (S_ISREG(status.st_mode) && status.st_size == 0)
        return KeyFileState::Unfinished;
    // A folder ends up here, and so does a plain file of 31 or 33 bytes; only exactly 32 bytes can
    // be a key.
    if (!S_ISREG(status.st_mode) || status.st_size != static_cast<off_t>(key.size()))
        return KeyFileState::Broken;
    // Someone widened the permissions: narrow them again rather than refuse the key.
    if ((status.st_mode & 0777) != KEY_FILE_MODE) {
        engine::Log::Warning("The local storage key file was readable by others; made it private.");
        ::fchmod(fd.Get(), KEY_FILE_MODE);
    }
    if (!ReadAll(fd.Get(), key.data(), key.size()))
        ThrowIo("Could not read the local storage key", file);
    return KeyFileState::Loaded;
}

void SyncFolder(const std::filesystem::path& folder) {
    // The new name is an entry of the folder, so the folder needs its own sync for the name to
    // survive a power loss. This is best effort: a failure is ignored, as the key file is already
    // in place.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

// Writes a new key in full to a pending file, then links it into place, so a
// kill at any moment leaves either no key file or a whole one. False when
// another process made the key file first (the link never replaces a file).
bool CreateKey(const std::filesystem::path& file, Key& key) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw engine::IOException("Could not make the folder of the local storage key " +
                                  file.parent_path().string() + ": " + error.message());
    }
    RemoveAbandonedPendingKeys(file);
    const std::filesystem::path pending = PendingKeyFile(file, ::getpid());
    // O_EXCL insists on a new file, so key bytes never go into one that somebody else made or
    // holds open.
    FileDescriptor fd(::open(pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             KEY_FILE_MODE));
    if (!fd.IsOpen())
        ThrowIo("Could not create the local storage key", pending);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        ::unlink(pending.c_str());
        throw engine::InvalidOperationException("Could not draw a random local storage key.");
    }
    // The mode given to open is reduced by the umask, so it is set again exactly. The sync comes
    // before the link, so that the final name does not appear ahead of the bytes it stands for.
    const bool written = ::fchmod(fd.Get(), KEY_FILE_MODE) == 0 &&
                         WriteAll(fd.Get(), key.data(), key.size()) && ::fsync(fd.Get()) == 0;
    if (!fd.Close() || !written) {
        const std::string reason = ErrnoText();
        ::unlink(pending.c_str());
        throw engine::IOException("Could not write the local storage key " + pending.string() +
                                  ": " + reason);
    }
    const int linked = ::link(pending.c_str(), file.c_str());
    // Saved at once, because the unlink below may overwrite errno. The pending name goes in either
    // case; after a successful link the file lives on under its final name.
    const int linkError = errno;
    ::unlink(pending.c_str());
    if (linked != 0) {
        // `key` now holds bytes that no file keeps. Returning false sends ForFolder round again,
        // where LoadKey overwrites them with the other process's key.
        if (linkError == EEXIST)
            return false;
        errno = linkError;
        ThrowIo("Could not put the local storage key in place", file);
    }
    SyncFolder(file.parent_path());
    return true;
}

void RemoveUnfinishedKeyFile(const std::filesystem::path& file) {
    // A file that is already gone is fine, since another process may have removed it first.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        ThrowIo("Could not remove the empty local storage key", file);
    engine::Log::Warning(
        "The local storage key file was empty (its making was cut short, so "
        "nothing was encrypted with it); a new key was made.");
}

void KeepBrokenKeyFileAside(const std::filesystem::path& file) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::filesystem::path aside = file;
    // A rename replaces an existing target, so the time in the name keeps files set aside in
    // different seconds apart.
    aside += ".corrupt-" + std::to_string(seconds);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        throw engine::IOException("Could not move the unusable local storage key " + file.string() +
                                  " aside: " + error.message());
    }
    engine::Log::Error("The local storage key file was unusable and was kept as " + aside.string() +
                       "; a new key was made, so values encrypted with the old one are lost.");
}

// The sealed text is never empty (it holds at least the nonce and tag), so an
// empty body is as unreadable as one that is not Base64.
std::optional<Bytes> FromBase64(std::string_view text) {
    Bytes bytes;
    if (text.empty() || !engine::crypto::FromBase64(text, bytes))
        return std::nullopt;
    return bytes;
}

// Only a view of the same bytes for OpenSSL: nothing is copied, so `text` must outlive the use of
// the pointer.
const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::unique_ptr<LocalStorageCipher> LocalStorageCipher::ForFolder(
    const std::filesystem::path& folder) {
    if (folder.empty())
        throw engine::InvalidOperationException(
            "Encrypted values need a data folder to keep their key in.");
    const std::filesystem::path file = folder / KEY_FILE_NAME;
    Key key{};
    // A few rounds: a broken file is moved aside and replaced, and a file made by
    // another process between our look and our create is read on the next round.
    for (int round = 0; round < 3; ++round) {
        // For example, a broken file is renamed in round 0, CreateKey runs in round 1, and if
        // another process wins the link, its key is loaded in round 2. After that the function
        // gives up.
        const KeyFileState state = LoadKey(file, key);
        if (state == KeyFileState::Broken) {
            KeepBrokenKeyFileAside(file);
        } else if (state == KeyFileState::Unfinished) {
            RemoveUnfinishedKeyFile(file);
        } else if (state == KeyFileState::Loaded || CreateKey(file, key)) {
            // The constructor is private, so std::make_unique cannot reach it.
            std::unique_ptr<LocalStorageCipher> cipher(new LocalStorageCipher(file, key));
            // The cipher has its own copy by now. OPENSSL_cleanse is used because a plain memset
            // of a variable about to die may be optimized away.
            OPENSSL_cleanse(key.data(), key.size());
            return cipher;
        }
    }
    throw engine::IOException("Could not settle on a local storage key in " + folder.string());
}

LocalStorageCipher::LocalStorageCipher(std::filesystem::path keyFile, const Key& key)
    : _keyFile(std::move(keyFile)), _key(key) {}

LocalStorageCipher::~LocalStorageCipher() {
    OPENSSL_cleanse(_key.data(), _key.size());
}

std::string LocalStorageCipher::Encrypt(std::string_view plainText,
                                        std::string_view storageKey) const {
    // One buffer holds all three parts: a text of 5 bytes gives 12 + 5 + 16 = 33 bytes, which is
    // 44 Base64 characters after the prefix.
    Bytes sealed(NONCE_SIZE + plainText.size() + TAG_SIZE);
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + NONCE_SIZE;
    unsigned char* tag = body + plainText.size();
    // GCM loses its protection when a nonce repeats under one key, so each call draws a new one.
    // Sealing the same text twice therefore gives different results.
    if (RAND_bytes(nonce, static_cast<int>(NONCE_SIZE)) != 1)
        throw engine::InvalidOperationException("Could not draw a random nonce.");

    CipherContext context = NewContext();
    int length = 0;
    // The order matters: the update without an output buffer takes the storage key as associated
    // data and must precede the text, and the tag exists only after the final step. GCM does not
    // pad, so the body is exactly as long as the plain text.
    const bool sealedOk =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, BytesOf(storageKey),
                          static_cast<int>(storageKey.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), body, &length, BytesOf(plainText),
                          static_cast<int>(plainText.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), body + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE), tag) ==
            1;
    if (!sealedOk)
        throw engine::InvalidOperationException("Could not encrypt a stored value.");
    return std::string(ENCRYPTED_PREFIX) + engine::crypto::ToBase64(sealed);
}

std::optional<std::string> LocalStorageCipher::Decrypt(std::string_view storedText,
                                                       std::string_view storageKey) const {
    // A text without the prefix, such as one saved unencrypted, is turned away before any
    // decoding.
    if (!storedText.starts_with(ENCRYPTED_PREFIX))
        return std::nullopt;
    std::optional<Bytes> sealed = FromBase64(storedText.substr(ENCRYPTED_PREFIX.size()));
    // An empty plain text seals to exactly 28 bytes, so 28 is accepted and 27 is not. Without this
    // check the subtraction below would wrap around.
    if (!sealed || sealed->size() < NONCE_SIZE + TAG_SIZE)
        return std::nullopt;
    const std::size_t bodySize = sealed->size() - NONCE_SIZE - TAG_SIZE;
    unsigned char* nonce = sealed->data();
    unsigned char* body = nonce + NONCE_SIZE;
    unsigned char* tag = body + bodySize;

    std::string plain(bodySize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherContext context = NewContext();
    int length = 0;
    // The calls mirror Encrypt, but the expected tag is set before the final step, because that
    // step compares it. Until it succeeds, `plain` holds unverified bytes.
    const bool openedOk =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, BytesOf(storageKey),
                          static_cast<int>(storageKey.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &length, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE), tag) ==
            1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &length) == 1;
    if (!openedOk) {
        // Wipes the unverified output; the caller gets the same empty result whatever the reason
        // for the failure.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}
