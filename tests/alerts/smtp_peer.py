# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""An SMTP server on loopback for the tests: aiosmtpd, with AUTH LOGIN and,
when a certificate is given, STARTTLS. Prints one JSON line per event on
standard output ("ready" with the port first) and runs until standard input
closes."""
import argparse
import base64
import json
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--refuse-ehlo", action="store_true")
parser.add_argument("--password", help="the only password a login is accepted with")
parser.add_argument("--refuse", action="append", default=[], help="an address MAIL or RCPT refuses")
args = parser.parse_args()


def emit(**event):
    print(json.dumps(event), flush=True)


class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        emit(event="EHLO")
        if args.refuse_ehlo:
            return ["502 5.5.2 Error: command not recognized"]
        session.host_name = hostname
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        emit(event="HELO")
        session.host_name = hostname
        return "250 {}".format(server.hostname)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address in args.refuse:
            return "550 5.1.0 Sender refused"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in args.refuse:
            return "550 5.1.1 Recipient unknown"
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        emit(event="message", mail_from=envelope.mail_from, rcpt_tos=envelope.rcpt_tos,
             content=base64.b64encode(envelope.original_content).decode(),
             tls=session.ssl is not None)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    emit(event="auth", mechanism=mechanism, login=auth_data.login.decode(),
         password=auth_data.password.decode(), tls=session.ssl is not None)
    password = auth_data.password.decode()
    return AuthResult(success=args.password is None or password == args.password, handled=False)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


options = dict(authenticator=authenticator, auth_require_tls=False)
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    options.update(tls_context=context, require_starttls=False)
controller = Controller(Handler(), hostname="127.0.0.1", port=free_port(), **options)
controller.start()
emit(event="ready", port=controller.port)
sys.stdin.read()
controller.stop()
