// Authenticode signing of a finished installer with osslsigncode, and the
// check that the signature only went behind the archive.
//
// A PE file is signed by appending a certificate table to its end and
// pointing the header's security directory at it; the checksum field is
// recomputed. Everything in between, the stub image and the archive behind
// it, stays byte for byte, so the archive position field stays right and
// the stub's copy of "everything from the archive position to the end"
// carries the table behind the archive, where the ZIP reader, which finds
// the end record by searching back from the end, passes over it.
//
// Caller: sfxbuild's main.
#pragma once

#include <string>

#include "StubPatcher.h"

namespace sfxbuild {

struct TSigningKey {
  std::string certificate;  // PEM or DER, as osslsigncode reads them
  std::string key;          // the private key, unencrypted
};

// Signs input into output with SHA-256 digests. Throws sfxpack::EPackError
// with osslsigncode's own message when it is missing or fails.
void SignInstaller(const std::string& input, const std::string& output,
                   const TSigningKey& key);

// Throws sfxpack::EPackError unless signedImage is unsignedImage with only
// the header's checksum and security directory changed and a certificate
// table (after zero padding to 8 bytes) appended; returns the number of
// bytes the signature added.
std::size_t CheckSignaturePlacement(const sfxpack::TBytes& unsignedImage,
                                    const sfxpack::TBytes& signedImage);

}  // namespace sfxbuild
