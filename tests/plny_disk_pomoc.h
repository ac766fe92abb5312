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

// A full disk without root: a child process whose files may grow to `bajtu` bytes at most. With
// SIGXFSZ ignored a write past the limit fails with EFBIG, as one on a full file system fails
// with ENOSPC. `prace` runs in the child and returns what the parent should see (the message
// shown, the state of a window); gtest's checks belong in the parent, which gets that text.
// The child sees the parent's memory as it was at the fork: windows and files set up before.
inline QByteArray SPlnymDiskem(rlim_t bajtu, const std::function<QByteArray()>& prace) {
    int roura[2];
    if (::pipe(roura) != 0) {
        ADD_FAILURE() << "rouru nelze vytvořit";
        return {};
    }
    const pid_t dite = ::fork();
    if (dite < 0) {
        ADD_FAILURE() << "dětský proces nelze spustit";
        ::close(roura[0]);
        ::close(roura[1]);
        return {};
    }
    if (dite == 0) {
        ::close(roura[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bajtu;
        QByteArray vysledek;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            vysledek = "limit velikosti souborů nelze nastavit";
        } else {
            try {
                vysledek = prace();
            } catch (const std::exception& e) {
                vysledek = QByteArray("výjimka: ") + e.what();
            }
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
    EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << "dětský proces skončil chybou " << stav;
    return vysledek;
}

// The reason that an error of a write past the limit names.
inline QString DuvodPlnehoDisku() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}
