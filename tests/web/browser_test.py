#!/usr/bin/python3
"""The page of the web build, played in headless Chromium through chromium-driver.

Usage: browser_test.py WEB_DIR NATIVE_PROGRAM

WEB_DIR is the folder scripts/build-web wrote; NATIVE_PROGRAM is the native kavenzo5 of the same
tree, which plays the same game headless so that the page's transcript can be compared with it.
The page reads its text back into #screen-text at every wait for a key, and the test reads it
there. Every scenario starts with an empty browser profile (empty storage) and fails on any error
in the browser's console.
"""

import functools
import http.server
import os
import re
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

WEB_DIR = ''
NATIVE_PROGRAM = ''
SEED = '7'
TIMEOUT_S = 120

# From the menu's first item to "restore saved game", select it, back to execute, execute.
MENU_RESTORE = [Keys.ARROW_LEFT, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ENTER,
                Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER]

# EGA board: square (row, column) has its top-left corner at (46 column + 80, 35 row - 15).
def SquareCentre(row, column):
    return 46 * column + 80 + 22, 35 * row - 15 + 17


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    """One browser with its own profile, on the page served from WEB_DIR."""

    def __init__(self, profile, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1024,900',
                         '--user-data-dir=' + profile, '--autoplay-policy=no-user-gesture-required'):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                                  'download.prompt_for_download': False})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(shutil.which('chromedriver') or '/usr/bin/chromedriver'),
                                       options=options)
        self.console = []

    def Open(self, url):
        self.driver.get(url)
        self.WaitFor(lambda: self.driver.execute_script(
            "return typeof Kav5Page !== 'undefined' && Kav5Page.state() === 'running'"), 'the program to start')

    def Text(self):
        return self.driver.execute_script("return document.getElementById('screen-text').textContent")

    def WaitFor(self, condition, what):
        end = time.monotonic() + TIMEOUT_S
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError('timed out waiting for ' + what + '; the screen reads:\n' + self.Text())

    def WaitForText(self, pattern, what):
        self.WaitFor(lambda: re.search(pattern, self.Text()), what)
        return self.Text()

    def Keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def Click(self, x, y):
        """A press at picture pixel (x, y)."""
        canvas = self.driver.find_element('id', 'screen')
        box = self.driver.execute_script(
            'const b = arguments[0].getBoundingClientRect(); return [b.width, b.height];', canvas)
        width, height = self.driver.execute_script('return [arguments[0].width, arguments[0].height];', canvas)
        dx = (x + 0.5) * box[0] / width - box[0] / 2
        dy = (y + 0.5) * box[1] / height - box[1] / 2
        ActionChains(self.driver).move_to_element_with_offset(canvas, int(dx), int(dy)).click().perform()

    def WorkingFile(self, name):
        """The bytes of a file of the program's working folder, as a list; None when missing."""
        return self.driver.execute_script(
            "try { return Array.from(Module.FS.readFile('/kav5/' + arguments[0])); } catch (e) { return null; }", name)

    def WaitForSaves(self):
        self.WaitFor(lambda: not self.driver.execute_script('return Kav5Page.saving()'),
                     'the working folder to be saved')

    def CollectConsole(self):
        self.console += self.driver.get_log('browser')

    def Errors(self):
        self.CollectConsole()
        return [entry['message'] for entry in self.console if entry['level'] == 'SEVERE']

    def Close(self):
        self.driver.quit()


def Upload(page, folder, name, data):
    """Uploads `data` as `name` through the page's upload control; returns the status line."""
    path = os.path.join(folder, name)
    with open(path, 'wb') as f:
        f.write(data)
    chooser = page.driver.find_element('id', 'upload-file')
    page.driver.execute_script("arguments[0].hidden = false; document.getElementById('status').textContent = ''",
                               chooser)
    chooser.send_keys(path)
    page.WaitFor(lambda: page.driver.execute_script("return document.getElementById('status').textContent"),
                 'the upload to be checked')
    return page.driver.execute_script("return document.getElementById('status').textContent")


def Discs(text):
    black = re.search(r'Black: *(\d+)', text)
    white = re.search(r'White: *(\d+)', text)
    assert black and white, 'no disc counts on the screen:\n' + text
    return int(black.group(1)), int(white.group(1))


def BoardRows(text):
    """The board's part of the screen (rows 2..22, columns 1..60): no clocks in it."""
    return [line[:60] for line in text.split('\n')[1:22]]


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=WEB_DIR)
        cls.server = socketserver.TCPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = 'http://127.0.0.1:%d/?seed=%s' % (cls.server.server_address[1], SEED)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='kav5-browser-')
        self.downloads = os.path.join(self.folder, 'downloads')
        os.mkdir(self.downloads)
        self.page = Page(os.path.join(self.folder, 'profile'), self.downloads)

    def tearDown(self):
        errors = self.page.Errors()
        self.page.Close()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.assertEqual(errors, [], 'errors in the browser console')

    def testMenuGameKeyMoveClickMoveSaveReloadRestore(self):
        page = self.page
        page.Open(self.url)
        page.WaitForText(r'W E L C O M E', 'the menu')
        page.Keys(Keys.ENTER)
        text = page.WaitForText(r'Your move, Black', 'the game')
        self.assertEqual(Discs(text), (2, 2))

        # A move by key: up from the cursor's (4,4) to (3,4), and the computer's reply.
        page.Keys(Keys.ARROW_UP, Keys.ENTER)
        page.WaitFor(lambda: sum(Discs(page.Text())) == 6 and 'Your move, Black' in page.Text(),
                     'the key move and the reply')

        # A move by click: the first square, in reading order, that takes a move.
        played = None
        for row, column in [(r, c) for r in range(1, 9) for c in range(1, 9)]:
            page.Click(*SquareCentre(row, column))
            time.sleep(0.05)
            if sum(Discs(page.Text())) > 6:
                played = row, column
                break
        self.assertIsNotNone(played, 'no click played a move')
        page.WaitFor(lambda: sum(Discs(page.Text())) == 8 and 'Your move, Black' in page.Text(),
                     'the click move and the reply')
        before = page.Text()

        # F3 saves; a reload keeps the save, and RESTORE GAME brings the position back.
        page.Keys(Keys.F3)
        page.WaitForSaves()
        time.sleep(0.2)
        page.WaitForSaves()
        page.CollectConsole()
        saved = page.WorkingFile('kav5.sav')
        self.assertTrue(saved)
        page.Open(self.url)
        page.WaitForText(r'W E L C O M E', 'the menu after the reload')
        self.assertEqual(page.WorkingFile('kav5.sav'), saved)
        page.Keys(*MENU_RESTORE)
        restored = page.WaitForText(r'Your move, Black', 'the restored game')
        self.assertEqual(Discs(restored), Discs(before))
        # The board as it was, but for the cursor: it stood on the computer's reply and starts
        # at (4,4) in a restored game, so the text lines of at most two squares differ.
        changed = [i for i, (a, b) in enumerate(zip(BoardRows(before), BoardRows(restored))) if a != b]
        self.assertLessEqual(len(changed), 6, '\n' + before + '\n' + restored)

    def testCgaPageShowsTheCgaPictureAndPlays(self):
        page = self.page
        page.Open(self.url + '&cga')
        page.WaitForText(r'W E L C O M E', 'the menu in CGA')
        canvas = page.driver.find_element('id', 'screen')
        size = page.driver.execute_script('return [arguments[0].width, arguments[0].height];', canvas)
        self.assertEqual(size, [640, 200])
        page.Keys(Keys.ENTER)
        text = page.WaitForText(r'Your move, Black', 'the game in CGA')
        self.assertEqual(Discs(text), (2, 2))
        page.Keys(Keys.ARROW_UP, Keys.ENTER)
        page.WaitFor(lambda: sum(Discs(page.Text())) == 6 and 'Your move, Black' in page.Text(),
                     'the key move and the reply in CGA')

    def testUploadIsCheckedAndTypingGoesThroughTheHiddenInput(self):
        page = self.page
        page.Open(self.url)
        page.WaitForText(r'W E L C O M E', 'the menu')
        supplied = page.WorkingFile('kav5.par')
        # A parameter file the program's reader refuses replaces nothing.
        self.assertIn('Not taken', Upload(page, self.folder, 'kav5.par', b' 0  1  x \r\n'))
        self.assertEqual(page.WorkingFile('kav5.par'), supplied)
        # One that chooses the book editor for white book 3 is taken and read at the next start.
        edit_book_3 = b' 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n'
        self.assertEqual(Upload(page, self.folder, 'kav5.par', edit_book_3),
                         'kav5.par taken; it is read at the next new game.')
        self.assertEqual(bytes(page.WorkingFile('kav5.par')), edit_book_3)
        page.WaitForSaves()
        page.Open(self.url)
        page.WaitForText(r'W E L C O M E', 'the menu after the reload')
        page.Keys(Keys.ENTER)
        page.WaitForText(r'New Name:', "the book name's prompt")
        # The program reads a typed line: the hidden input has the focus (a touch device's
        # on-screen keyboard types there), and what is typed into it reaches the program.
        self.assertEqual(page.driver.execute_script('return document.activeElement.id'), 'typing')
        page.driver.find_element('id', 'typing').send_keys('My Book' + Keys.ENTER)
        page.WaitForText(r'My Book', 'the new name in the editor')
        self.assertNotEqual(page.driver.execute_script('return document.activeElement.id'), 'typing')
        page.Keys(Keys.F1)
        page.WaitFor(lambda: page.driver.execute_script('return Kav5Page.state()') == 'ended',
                     'the end of the program')
        self.assertIn(b'\r\nMy Book   ', bytes(page.WorkingFile('names.pos')))
        page.WaitForSaves()

        # Reset asks twice; a "no" to either keeps everything, two "yes" bring the supplied files
        # back after a reload.
        for answers in ([False], [True, False]):
            page.driver.find_element('id', 'reset').click()
            for yes in answers:
                alert = page.driver.switch_to.alert
                alert.accept() if yes else alert.dismiss()
            self.assertIn(b'My Book', bytes(page.WorkingFile('names.pos')))
        page.driver.find_element('id', 'reset').click()
        page.driver.switch_to.alert.accept()
        page.driver.switch_to.alert.accept()
        page.WaitFor(lambda: page.driver.execute_script(
            "return typeof Kav5Page !== 'undefined' && Kav5Page.state() === 'running'"), 'the page to restart')
        page.WaitForText(r'W E L C O M E', 'the menu after the reset')
        self.assertNotIn(b'My Book', bytes(page.WorkingFile('names.pos')))
        self.assertEqual(page.WorkingFile('kav5.par'), supplied)

    def testWholeGameTranscriptDownloadHoldsTheGame(self):
        # The human plays the first legal square of a scan of the board at every turn, as in the
        # native scenario tests; "n" answers the play-again question at the end.
        scan = []
        for _ in range(8):
            scan += [Keys.ENTER, Keys.ARROW_RIGHT] * 8 + [Keys.ARROW_DOWN, 'n']
        page = self.page
        page.Open(self.url)
        page.WaitForText(r'W E L C O M E', 'the menu')
        page.Keys(Keys.ENTER)
        page.WaitForText(r'Your move, Black', 'the game')
        for _ in range(40):
            if page.driver.execute_script('return Kav5Page.state()') == 'ended':
                break
            page.Keys(*scan)
        page.WaitFor(lambda: page.driver.execute_script('return Kav5Page.state()') == 'ended',
                     'the end of the program')
        page.WaitForSaves()
        page.driver.find_element('id', 'download-transcript').click()
        downloaded = os.path.join(self.downloads, 'tran.scr')
        page.WaitFor(lambda: os.path.exists(downloaded), 'the transcript download')
        with open(downloaded, 'rb') as f:
            transcript = f.read()

        # The native program, played with the same keys and seed, writes the same game.
        native_dir = os.path.join(self.folder, 'native')
        os.mkdir(native_dir)
        keys = '<Enter>' + ''.join('<Enter><Right>' * 8 + '<Down>n' for _ in range(8)) * 40
        run = subprocess.run([NATIVE_PROGRAM, '--headless', '--dir', native_dir, '--seed', SEED,
                              '--keys-text', keys], capture_output=True, timeout=TIMEOUT_S)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(native_dir, 'tran.scr'), 'rb') as f:
            native = f.read()
        self.assertIn(b'Move             Row  Column', native)
        self.assertEqual(transcript, native)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    WEB_DIR, NATIVE_PROGRAM = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
