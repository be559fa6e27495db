package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import org.tumbledale.jnitest.CallRecord;

// Stands in for the app's asset manager under its real name, with the one
// method the game calls: it serves the files of a folder, and records each
// asset asked for. Two folders that are not there serve endless zeros, to
// see how much of an asset is read: under "huge/" the stream says it holds
// more than any asset may, under "unsized/" it says nothing of its size.
public final class AssetManager {
    private final File folder;

    public AssetManager(String folder) {
        this.folder = new File(folder);
    }

    public InputStream open(String fileName) throws IOException {
        CallRecord.assetOpened(fileName);
        if (fileName.startsWith("huge/")) {
            return new Zeros(Integer.MAX_VALUE);
        }
        if (fileName.startsWith("unsized/")) {
            return new Zeros(0);
        }
        return new FileInputStream(new File(folder, fileName));
    }

    private static final class Zeros extends InputStream {
        private final int said;

        Zeros(int said) {
            this.said = said;
        }

        @Override
        public int available() {
            return said;
        }

        @Override
        public int read() {
            CallRecord.assetBytesServed(1);
            return 0;
        }

        @Override
        public int read(byte[] buffer, int offset, int length) {
            java.util.Arrays.fill(buffer, offset, offset + length, (byte) 0);
            CallRecord.assetBytesServed(length);
            return length;
        }
    }
}
