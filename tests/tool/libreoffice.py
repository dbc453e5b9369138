"""LibreOffice headless as the tests run it: a fresh profile in the test's
work directory that recalculates every formula of an .xlsx on load instead
of trusting the stored results."""
import os
import subprocess


def convert(work, inputs, target, outdir, profile):
    """The inputs converted to target ("ods", a CSV filter, …) in outdir;
    the error text when soffice fails, None otherwise."""
    user = os.path.join(work, profile, 'user')
    os.makedirs(user)
    with open(os.path.join(user, 'registrymodifications.xcu'), 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
                '<item oor:path="/org.openoffice.Office.Calc/Formula/Load">'
                '<prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>\n'
                '</oor:items>\n')
    result = subprocess.run(['soffice', '-env:UserInstallation=file://' + os.path.join(work, profile),
                             '--headless', '--norestore', '--convert-to', target, '--outdir', outdir, *inputs],
                            capture_output=True, timeout=300, cwd=work)
    if result.returncode != 0:
        return result.stderr.decode(errors='replace')
    return None
