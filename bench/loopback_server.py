#!/usr/bin/env python3
"""A loopback HTTP server for the bench: answers the version database in a
chosen way. Usage: loopback_server.py MODE PORTFILE
  stall    accept, read the request, never answer
  headers  send the headers, then stall before the body
  new      answer at once with a newer version listed
Binds 127.0.0.1 on a free port and writes the port to PORTFILE."""
import socket
import sys
import threading
import time

mode, port_file = sys.argv[1], sys.argv[2]
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 0))
server.listen(64)
with open(port_file, "w") as f:
    f.write(str(server.getsockname()[1]))

held = []


def serve(conn):
    try:
        conn.recv(4096)
        if mode == "new":
            body = b"Tessarin=9.9.9\n"
            conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
            conn.close()
        elif mode == "headers":
            conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n")
            held.append(conn)
        else:
            held.append(conn)
    except OSError:
        pass


deadline = time.time() + 600  # never outlive a bench run by much
server.settimeout(1)
while time.time() < deadline:
    try:
        conn, _ = server.accept()
    except socket.timeout:
        continue
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
