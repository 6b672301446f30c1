#!/usr/bin/env bash
# Makes the export files the import tests read: DES-CBC, zero vector, PKCS #5
# padding, key = the first 8 bytes of MD5(tax file number digits + suffix);
# the first deciphered block carries nothing. Run in this folder.
set -euo pipefail
tfn=123456782
key=$(printf '%s' "${tfn}vunk3718" | openssl md5 -binary | head -c 8 | od -An -tx1 | tr -d ' \n')
lead='LEADBLK!'
make() {   # make <file> <plain text, printf format>
  printf "%s$2" "$lead" | openssl enc -des-cbc -provider legacy -provider default \
    -K "$key" -iv 0000000000000000 -out "$1"
}
header=",${tfn},Dulo Grentle Import File"
zeros="0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
make records.dulo "${header}\r\n1,ignored\r\n2,12345678901,,Acme Pty Ltd,1000,50000,12000,300\r\n2,,,,,,,\n3,Car allowance,500,100\r4,\"Bank, Savings\",120,0\r\n5,Div Co,100,200,50,0\r\n8,Beach house,1 Sea St,Town,NSW,2000,01/01/2000,52.7,1000.50,200,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r\n8,Flat,2 Main St,City,VIC,3000,01/01/2001,40,800,0,${zeros}\r\n13,Taxi,50\r\n14,Laundry,80,150\r\n20,Union fees,120\r\n23,Doctor,300,100,200\r\n"
make blank-line.dulo "${header}\r\n13,Taxi,50\r\n\r\n15,Course,400\r\n"
make extra-column.dulo "${header}\r\n13,Taxi,50\r\n13,Bus,20,extra\r\n"
# An amount that is no number the return can hold, on the third line.
make bad-amount.dulo "${header}\r\n13,Taxi,50\r\n23,Doctor,1e4000,100,0\r\n"
# Made with this number's key, but its header names another number.
make other-number.dulo ",876543210,Dulo Grentle Import File\r\n13,Taxi,50\r\n"
# Fewer than 8 deciphered bytes: not even the leading block.
printf '1234567' | openssl enc -des-cbc -provider legacy -provider default \
  -K "$key" -iv 0000000000000000 -out short.dulo
