#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// Runs `prace` in a child process and returns what it sent back and how it ended (the status of
// waitpid, -1 when no child ran). The child starts with SIGXFSZ at its default, as a process does
// before the program's start-up code runs. gtest's checks belong in the parent, which gets the
// text; the child sees the parent's memory as it was at the fork: windows and files set up before.
inline std::pair<QByteArray, int> VDetskemProcesu(const std::function<QByteArray()>& prace) {
    int roura[2];
    if (::pipe(roura) != 0) {
        ADD_FAILURE() << "rouru nelze vytvořit";
        return {{}, -1};
    }
    const pid_t dite = ::fork();
    if (dite < 0) {
        ADD_FAILURE() << "dětský proces nelze spustit";
        ::close(roura[0]);
        ::close(roura[1]);
        return {{}, -1};
    }
    if (dite == 0) {
        ::close(roura[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        QByteArray vysledek;
        try {
            vysledek = prace();
        } catch (const std::exception& e) {
            vysledek = QByteArray("výjimka: ") + e.what();
        }
        for (qsizetype hotovo = 0; hotovo < vysledek.size();) {
            const ssize_t n =
                ::write(roura[1], vysledek.constData() + hotovo, size_t(vysledek.size() - hotovo));
            if (n <= 0) break;
            hotovo += n;
        }
        // No destructors, no gtest report: the parent owns both.
        ::_exit(0);
    }
    ::close(roura[1]);
    QByteArray vysledek;
    char buf[4096];
    for (ssize_t n; (n = ::read(roura[0], buf, sizeof buf)) > 0;) vysledek.append(buf, n);
    ::close(roura[0]);
    int stav = 0;
    ::waitpid(dite, &stav, 0);
    return {vysledek, stav};
}

// Lets the files of this process grow to `bajtu` bytes at most; false when the limit cannot be set.
inline bool OmezVelikostSouboru(rlim_t bajtu) {
    rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bajtu;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A full disk without root: a child process whose files may grow to `bajtu` bytes at most. With
// SIGXFSZ ignored a write past the limit fails with EFBIG, as one on a full file system fails
// with ENOSPC. `prace` runs in the child and returns what the parent should see (the message
// shown, the state of a window).
inline QByteArray SPlnymDiskem(rlim_t bajtu, const std::function<QByteArray()>& prace) {
    const auto [vysledek, stav] = VDetskemProcesu([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!OmezVelikostSouboru(bajtu)) return QByteArray("limit velikosti souborů nelze nastavit");
        return prace();
    });
    EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << "dětský proces skončil chybou " << stav;
    return vysledek;
}

// The reason that an error of a write past the limit names.
inline QString DuvodPlnehoDisku() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}
