#!/usr/bin/python3
"""The dBASE programs that nobody here wrote, for the table interoperation tests.

  dbf_interop.py write-goods PATH      python3-dbf writes a goods table
  dbf_interop.py write-address PATH    python3-dbf writes an address table
  dbf_interop.py read PATH             prints the records as dbfread and dbview read them, as JSON
"""
import json
import subprocess
import sys

GOODS = [
    ("Äpfel, frisch\r\nKiste à 10 kg", "08081080", "00", "", "", "", "IT", ""),
    ("Preis 5 € je Stück", "84713000", "10", "1234", "5678", "9", "CN", "09"),
]
ADDRESSES = [
    ("Müller & Söhne GmbH", "Hauptstraße 5", "50667 Köln", "Deutschland", "DE1234567"),
    ("Œuvre – Société", "Rue 1", "", "", ""),
]


def write(path, layout, records):
    import dbf
    table = dbf.Table(path, layout, dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for record in records:
        table.append(record)
    table.close()
    print(path)


def read(path):
    import dbfread
    by_dbfread = [[value.rstrip() for value in record.values()]
                  for record in dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict")]
    out = subprocess.run(["dbview", "-b", "-t", "-d", "\x01", path], check=True, capture_output=True).stdout
    # Each record ends with the delimiter and a line break; fields may hold line breaks.
    by_dbview = [[field.rstrip() for field in record.split("\x01")]
                 for record in out.decode("cp1252").split("\x01\n") if record]
    print(json.dumps({"dbfread": by_dbfread, "dbview": by_dbview}, ensure_ascii=False))


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "write-goods":
        write(path, "WBESCH1 C(254); WNR1 C(8); WNR2 C(2); WNR3 C(4); WNR4 C(4); WNR5 C(1); LAND1 C(3); LAND2 C(3)", GOODS)
    elif command == "write-address":
        write(path, "ADRESS1 C(80); ADRESS2 C(80); ADRESS3 C(80); ADRESS4 C(80); ZOLLNR C(25)", ADDRESSES)
    elif command == "read":
        read(path)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
