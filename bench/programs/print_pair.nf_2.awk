{ NF = 2; print }
