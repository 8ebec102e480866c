"""Starts the tests' cloud peers on free loopback ports: moto_server (identity pool, table service and object store on
one port) and the verifying proxy in front of it. Writes the addresses as shell exports to the file given, then runs
until it is terminated, and takes moto_server down with it.

    cloud_peers.py ENV_FILE
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.request

missing = []
for module in ("moto", "botocore"):
    try:
        __import__(module)
    except ImportError:
        missing.append(module)
if missing:
    sys.exit(f"the Python at {sys.executable} lacks {' and '.join(missing)}; "
             "the cloud tests need moto and botocore (no package registry is reachable to install them)")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import verifying_proxy  # noqa: E402

# The long-term key pair the proxy knows; only the local peers ever see it.
STATIC_KEY = "AKIDTESSIVOLOCAL0001"
STATIC_SECRET = "tessivo/local+test=secret/0123456789abcd"
# The phrase the token server shares with the signed client, for the local token server only.
TOKEN_PHRASE = "local-token-phrase-0123+/"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_moto():
    command = shutil.which("moto_server")
    base = [command] if command else [sys.executable, "-m", "moto.server"]
    for _ in range(5):
        port = free_port()
        process = subprocess.Popen(base + ["-H", "127.0.0.1", "-p", str(port)], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and process.poll() is None:
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{port}/moto-api/", timeout=1).read()
                return process, port
            except OSError:
                time.sleep(0.05)
        process.kill()
    sys.exit("moto_server did not start")


def main():
    env_file = sys.argv[1]
    parent = os.getppid()
    moto, moto_port = start_moto()
    proxy = verifying_proxy.start(moto_port, STATIC_KEY, STATIC_SECRET, TOKEN_PHRASE)

    def stop(*_):
        proxy.shutdown()
        moto.terminate()
        try:
            moto.wait(5)
        except subprocess.TimeoutExpired:
            moto.kill()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    exports = {
        "TESSIVO_TEST_CLOUD_ENDPOINT": f"http://127.0.0.1:{proxy.server_port}",
        "TESSIVO_TEST_MOTO_ENDPOINT": f"http://127.0.0.1:{moto_port}",
        "TESSIVO_TEST_ACCESS_KEY": STATIC_KEY,
        "TESSIVO_TEST_SECRET_KEY": STATIC_SECRET,
        "TESSIVO_TEST_PYTHON": sys.executable,
        "TESSIVO_TEST_TOKEN_PHRASE": TOKEN_PHRASE,
    }
    partial = env_file + ".part"
    with open(partial, "w") as out:
        for name, value in exports.items():
            out.write(f"export {name}='{value}'\n")
    os.replace(partial, env_file)
    # Runs as long as the test script that started it, even one that ends without its clean-up.
    while moto.poll() is None:
        if os.getppid() != parent:
            stop()
        time.sleep(0.5)
    proxy.shutdown()
    sys.exit("moto_server stopped")


main()
