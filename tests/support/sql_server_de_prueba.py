"""A SQL Server that never lets anyone in, on loopback, for the tests: a SQL
Server Browser on UDP 1434 that gives each named instance its TCP port, and
TCP listeners that answer the TDS pre-login and read the login packet. Every
event is a JSON line on stdout: {"browser": instance} for each question to
the Browser; {"puerto": port, "usuario": ..., "clave": ...} for each
connection once it closes (user and password null when no login came). The
connection is closed after the login, so the client reports a failure. Prints
"listo" once everything listens, and runs until its standard input closes."""

import argparse
import json
import socket
import struct
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--instancia", action="append", default=[], help="NOMBRE=PUERTO")
parser.add_argument("--puerto", action="append", type=int, default=[])
args = parser.parse_args()

instancias = {}
for texto in args.instancia:
    nombre, puerto = texto.split("=")
    instancias[nombre.upper()] = int(puerto)

salida = threading.Lock()


def informa(evento):
    with salida:
        sys.stdout.write(json.dumps(evento) + "\n")
        sys.stdout.flush()


def browser(sock):
    while True:
        datos, origen = sock.recvfrom(4096)
        # CLNT_UCAST_INST: 0x04 and the instance name, perhaps NUL-ended.
        if not datos or datos[0] != 0x04:
            continue
        nombre = datos[1:].split(b"\0")[0].decode("ascii", "replace")
        informa({"browser": nombre})
        puerto = instancias.get(nombre.upper())
        if puerto is None:
            continue
        texto = ("ServerName;X;InstanceName;%s;IsClustered;No;Version;16.0.1000.6;tcp;%d;;"
                 % (nombre, puerto)).encode("ascii")
        sock.sendto(b"\x05" + struct.pack("<H", len(texto)) + texto, origen)


def lee(conexion, cuantos):
    datos = b""
    while len(datos) < cuantos:
        trozo = conexion.recv(cuantos - len(datos))
        if not trozo:
            raise EOFError
        datos += trozo
    return datos


def mensaje(conexion):
    """A whole TDS message: its type and its payload over every packet."""
    tipo, carga = None, b""
    while True:
        cabecera = lee(conexion, 8)
        tipo, estado, largo = cabecera[0], cabecera[1], struct.unpack(">H", cabecera[2:4])[0]
        carga += lee(conexion, largo - 8)
        if estado & 0x01:
            return tipo, carga


def prelogin():
    # VERSION and ENCRYPTION (0x02: not supported), then the terminator.
    opciones = struct.pack(">BHH", 0x00, 11, 6) + struct.pack(">BHH", 0x01, 17, 1) + b"\xff"
    carga = opciones + bytes([16, 0, 0x03, 0xE8, 0, 0]) + b"\x02"
    return struct.pack(">BBHHBB", 0x04, 0x01, 8 + len(carga), 0, 1, 0) + carga


def texto_login(carga, posicion, clave=False):
    inicio, caracteres = struct.unpack("<HH", carga[posicion:posicion + 4])
    crudo = carga[inicio:inicio + 2 * caracteres]
    if clave:
        # The client swaps each byte's nibbles and XORs it with 0xA5.
        crudo = bytes((((b ^ 0xA5) << 4) & 0xF0) | ((b ^ 0xA5) >> 4) for b in crudo)
    return crudo.decode("utf-16-le")


def atiende(conexion, puerto):
    evento = {"puerto": puerto, "usuario": None, "clave": None}
    try:
        with conexion:
            while True:
                tipo, carga = mensaje(conexion)
                if tipo == 0x12:
                    conexion.sendall(prelogin())
                elif tipo == 0x10:
                    # LOGIN7: user name at offset 40, password at 44.
                    evento["usuario"] = texto_login(carga, 40)
                    evento["clave"] = texto_login(carga, 44, clave=True)
                    break
    except (EOFError, OSError):
        pass
    informa(evento)


def escucha(sock, puerto):
    while True:
        conexion, _ = sock.accept()
        threading.Thread(target=atiende, args=(conexion, puerto), daemon=True).start()


if instancias:
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(("127.0.0.1", 1434))
    threading.Thread(target=browser, args=(udp,), daemon=True).start()
for puerto in args.puerto:
    tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    tcp.bind(("127.0.0.1", puerto))
    tcp.listen(8)
    threading.Thread(target=escucha, args=(tcp, puerto), daemon=True).start()
informa("listo")
sys.stdin.read()
