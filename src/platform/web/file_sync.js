// fsync() in the page: the files live in memory, which needs no syncing.
// Emscripten's own fsync copies the whole storage to IndexedDB and waits for
// it, which the rescue of a page that is going away cannot do; the page's
// machine hands the files to IndexedDB after every key instead.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    SYSCALLS.getStreamFromFD(fd);
    return 0;
  },
});
