#!/usr/bin/env bash
# Makes the test-only certificates of the network tests (never used outside
# the tests). Run from this folder; the outputs are committed.
#   root.pem / root.key        test root CA ("Dulo Test Root CA"), trusted by the tests
#   short-root.pem             a trusted root whose name is only "Dul"
#   other-root.pem             a root the tests do not trust
#   server.pem / server.key    localhost and 127.0.0.1, issued by the test root
#   expired.pem                the same names, expired long ago
#   wronghost.pem              issued for another host name
#   untrusted.pem              localhost, issued by the untrusted root
#   shortissuer.pem            localhost, issued by the "Dul" root
# All server certificates share server.key.
set -euo pipefail
days=36500
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

root() { # name cn
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days $days \
    -subj "/O=Dulo Test/CN=$2" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
root root "Dulo Test Root CA"
root short-root "Dul"
root other-root "Other Test Root CA"
openssl genrsa -out server.key 2048 2>/dev/null

issue() { # out issuer san startdate enddate
  local out=$1 issuer=$2 san=$3 start=$4 end=$5
  local cn=${san#DNS:}; cn=${cn%%,*}
  openssl req -new -key server.key -subj "/O=Dulo Test/CN=$cn" -out "$tmp/$out.csr"
  mkdir -p "$tmp/ca-$out/newcerts"; : > "$tmp/ca-$out/index.txt"
  cat > "$tmp/$out.cnf" <<CNF
[ca]
default_ca = ca
[ca]
dir = $tmp/ca-$out
database = \$dir/index.txt
new_certs_dir = \$dir/newcerts
serial = $tmp/$out.srl
default_md = sha256
policy = any
copy_extensions = none
unique_subject = no
x509_extensions = ext
[any]
organizationName = optional
commonName = supplied
[ext]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = $san
CNF
  openssl rand -hex 8 > "$tmp/$out.srl"
  openssl ca -batch -config "$tmp/$out.cnf" -cert "$issuer.pem" -keyfile "$issuer.key" \
    -startdate "$start" -enddate "$end" -in "$tmp/$out.csr" -out "$tmp/$out.full" -notext 2>/dev/null
  openssl x509 -in "$tmp/$out.full" -out "$out.pem"
}
issue server root "DNS:localhost,IP:127.0.0.1" 20200101000000Z 21200101000000Z
issue expired root "DNS:localhost,IP:127.0.0.1" 20000101000000Z 20010101000000Z
issue wronghost root "DNS:other.example" 20200101000000Z 21200101000000Z
issue untrusted other-root "DNS:localhost,IP:127.0.0.1" 20200101000000Z 21200101000000Z
issue shortissuer short-root "DNS:localhost,IP:127.0.0.1" 20200101000000Z 21200101000000Z
# The roots' keys are not needed by the tests.
rm -f root.key short-root.key other-root.key
