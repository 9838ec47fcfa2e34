#!/usr/bin/python3
"""How busy the page is while the program waits for a key: Chromium's own counters of the
page's main thread (TaskDuration: all its work; ScriptDuration: JavaScript and WebAssembly),
over 10 seconds at the menu and 10 seconds at the game screen, as a share of one core.

Usage: idle_cpu.py WEB_DIR   (scripts/idle-cpu-web runs it on build/web)
Fails when either figure reaches 2% of a core.
"""

import functools
import shutil
import socketserver
import sys
import tempfile
import threading
import time

sys.path.insert(0, __file__.rsplit('/', 1)[0])
import browser_test  # noqa: E402

from selenium.webdriver.common.keys import Keys  # noqa: E402

SECONDS = 10


def Busy(page):
    metrics = {m['name']: m['value']
               for m in page.driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']}
    return metrics['TaskDuration'], metrics['ScriptDuration']


def Measure(page, what):
    time.sleep(1)  # the last frame and the storage save settle
    task0, script0 = Busy(page)
    time.sleep(SECONDS)
    task1, script1 = Busy(page)
    task, script = (task1 - task0) / SECONDS * 100, (script1 - script0) / SECONDS * 100
    print('%-6s main thread %.2f%% of a core, script %.2f%%' % (what + ':', task, script))
    return task


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    handler = functools.partial(browser_test.QuietHandler, directory=sys.argv[1])
    server = socketserver.TCPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    folder = tempfile.mkdtemp(prefix='kav5-idle-')
    page = browser_test.Page(folder + '/profile', folder)
    try:
        page.Open('http://127.0.0.1:%d/' % server.server_address[1])
        page.driver.execute_cdp_cmd('Performance.enable', {'timeDomain': 'threadTicks'})
        page.WaitForText(r'W E L C O M E', 'the menu')
        worst = Measure(page, 'menu')
        page.Keys(Keys.ENTER)
        page.WaitForText(r'Your move', 'the game')
        worst = max(worst, Measure(page, 'game'))
    finally:
        page.Close()
        server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)
    if worst >= 2:
        sys.exit('idle-cpu-web: the page works while it waits for a key')


if __name__ == '__main__':
    main()
